#include "app/GameSession.h"

#include "app/CampaignReport.h"
#include "app/CampaignRun.h"
#include "app/ContentLocator.h"
#include "app/ContentWatch.h"
#include "app/DataValidator.h"
#include "app/Display.h"
#include "app/FreeCamera.h"
#include "app/GameRuntime.h"
#include "app/LevelRuns.h"
#include "app/LogFile.h"
#include "app/NewLevel.h"
#include "app/ObjectPicker.h"
#include "app/ReplayRecorder.h"
#include "app/ReplaySession.h"
#include "app/ReplayViewer.h"
#include "app/Screenshot.h"
#include "app/ViewerCommands.h"
#include "app/WindowedLoop.h"
#include "core/Difficulty.h"
#include "platform/ads/AdSimulator.h"
#include "platform/audio/AudioService.h"
#include "platform/engine/Application.h"
#include "platform/engine/Console.h"
#include "platform/engine/Content.h"
#include "platform/engine/ContentError.h"
#include "platform/engine/Engine.h"
#include "platform/nav/NavMeshCache.h"
#include "platform/nav/NavSceneBaker.h"
#include "platform/store/DataFolder.h"
#include "player/Bot.h"

namespace sl {
namespace {

// The error_code overload makes a path that cannot be examined count as a missing scene instead of
// throwing.
bool sceneExists(const std::string& name) {
  std::error_code error;
  return std::filesystem::is_regular_file(Content::directory() / "scenes" / (name + ".json"), error);
}

int play(const RunOptions& options, Engine& engine, Display* display, std::ostream& out, std::ostream& err) {
  // Quitting, from the console or from game code, ends the run after the frame that asked.
  auto quitting = [&] { return engine.quitRequested() || Application::quitRequested(); };
  installObjectPicker(engine);
  // With a display, fixed frames are shown too, and its events (a closed window) still count.
  std::optional<WindowedLoop> loop;
  if (display) loop.emplace(engine, *display, options.stepSeconds);
  ReplayViewer& viewer = engine.service<ReplayViewer>();
  viewer.offerLevelRuns();
  if (loop) loop->setPace([&viewer](double real) { return viewer.owed(real); }, [&viewer] { return viewer.mayStep(); });
  if (display) {
    display->setOverlay([&viewer] { viewer.drawBar(); });
    display->setKeyHandler([&engine, &viewer](Key key) {
      if (key != FreeCamera::kPlayKey || viewer.viewing()) return;
      FreeCamera& camera = engine.service<FreeCamera>();
      camera.setOn(!camera.on(), true);
    });
  }
  // A frame of a script: while a replay is watched, its speed decides the steps in the frame.
  auto advance = [&](int frames) {
    for (int i = 0; i < frames && !quitting(); ++i) {
      for (int due = viewer.stepsDue(options.stepSeconds); due > 0 && viewer.mayStep() && !quitting(); --due) {
        if (loop) loop->frame(options.stepSeconds);
        else engine.step(options.stepSeconds);
        if (Application::quitRequested()) engine.requestQuit();
      }
    }
  };
  ConsoleContext console{engine, advance, options.stepSeconds, out};
  ContentWatch watch(console);
  if (loop && options.watch) loop->setAfterSteps([&watch] { watch.poll(); });
  ReplayRecorder* recorder = options.record ? &engine.service<ReplayRecorder>() : nullptr;
  // Whatever records the run (--record, or the level runs a script asks to keep) hears the
  // commands that act on the game; with nothing recording they just run.
  console.around = [&engine](const std::vector<std::string>& words, const std::function<void()>& run) {
    engine.service<ReplayRecorder>().aroundCommand(words, run);
  };

  std::optional<std::string> scene = options.scene;
  if (!scene && !options.script) {
    try {
      scene = ContentLocator::firstScene();
    } catch (const ContentError& error) {
      err << "sightline: " << error.what() << '\n';
      return 1;
    }
  }
  if (scene && !sceneExists(*scene)) {
    err << "sightline: no scene \"" << *scene << "\" in " << Content::displayPath("scenes", *scene) << '\n';
    return options.scene ? 2 : 1;
  }
  if (recorder)
    recorder->start(*options.record, ReplaySession::header(engine, options.stepSeconds, scene), options.stepSeconds);
  if (scene) {
    engine.scenes().load(*scene);
    advance(1);
    if (engine.scenes().activeSceneName() != *scene) {
      err << "sightline: scene \"" << *scene << "\" did not load (the log above says why)\n";
      return 1;
    }
  }

  if (options.script) {
    int code = Console::runScript(console, options.script->string(), err);
    if (code != 0 || quitting()) return code;
  }
  if (options.screenshot) {
    Screenshot::runUntil(engine, options.screenshotAt, [&] { advance(1); });
    try {
      Screenshot::take(engine, *display, *options.screenshot);
    } catch (const std::runtime_error& error) {
      err << "sightline: " << error.what() << '\n';
      return 1;
    }
    return 0;
  }
  if (options.frames) {
    advance(*options.frames);
    return 0;
  }
  // A scripted run ends with its script; otherwise the game runs until something quits it.
  if (options.script) return 0;
  if (loop) loop->run();
  else
    while (!quitting()) advance(1);
  return 0;
}

// Writes the run's replay, if it was recorded; 1 when that failed.
int finishRecording(Engine& engine, std::ostream& err) {
  ReplayRecorder* recorder = engine.findService<ReplayRecorder>();
  if (!recorder || !recorder->recording()) return 0;
  try {
    recorder->finish();
  } catch (const std::runtime_error& error) {
    err << "sightline: the replay was not written: " << error.what() << '\n';
    return 1;
  }
  return 0;
}

}  // namespace

int GameSession::run(const RunOptions& options, std::ostream& out, std::ostream& err) {
  Screenshot::registerCommand();
  registerViewerCommands();
  if (options.replay) return ReplaySession::play(options, out, err);
  // The runtime outlives the engine: destroyed steps may still write persistent values.
  GameRuntime runtime({options.contentDir, options.seed});
  if (options.newLevel) return NewLevel::write(*options.newLevel, out, err);
  if (options.listLevels) return NewLevel::list(out, err);
  if (options.validateData) {
    Engine engine;
    return DataValidator::print(DataValidator::run(), out);
  }
  if (options.campaignReport) return CampaignReport::run(options, out, err);
  if (!runtime.openStore(options.dataDir)) {
    err << "sightline: cannot open the persistent store (the log above says why)\n";
    return options.dataDir ? 2 : 1;
  }
  Engine engine;
  // The player (and a script, as one) sees every advert play its length.
  AdSimulator::setPlaceholders(true);
  std::unique_ptr<Display> display;
  if (!options.headless || options.screenshot) {
    try {
      display = std::make_unique<Display>(engine, Display::optionsFor(options));
    } catch (const std::runtime_error& error) {
      err << "sightline: " << error.what() << '\n';
      return 1;
    }
    if (!options.headless) engine.service<AudioService>().useDevice();
  }
  if (options.campaignRun) {
    // One level is played and the data folder thrown away: the other levels' meshes would be
    // baked for nobody, and the report runs many of these side by side.
    NavSceneBaker::setBakeLimits(options.bakeThreads.value_or(0), false);
    if (options.navigationCache) NavMeshCache::setFolder(*options.navigationCache);
    // Before the recording starts, so a replay of the run begins from the same choice.
    if (options.difficulty) Difficulty::choose(*Difficulty::named(*options.difficulty));
    try {
      auto started = [&] {
        if (options.record)
          engine.service<ReplayRecorder>().start(
              *options.record, ReplaySession::header(engine, options.stepSeconds, "GamePlay"), options.stepSeconds);
      };
      const RunResult result = CampaignRun::play(
          engine, *options.campaignRun, options.stepSeconds, [&] { engine.step(options.stepSeconds); }, started);
      out << result.toJson().dump() << '\n';
      return finishRecording(engine, err);
    } catch (const std::runtime_error& error) {
      err << "sightline: " << error.what() << '\n';
      return 1;
    }
  }
  if (options.bot) engine.service<Bot>().setActive(true);
  // A player's run: the log goes to a file, the terminal keeps warnings. Runs that check or
  // measure something keep every line in sight.
  const bool playerRun = !options.headless && !options.script && !options.screenshot && !options.frames;
  if (playerRun && !options.verbose)
    if (std::optional<std::filesystem::path> folder = DataFolder::resolve(options.dataDir))
      if (std::optional<std::filesystem::path> file = LogFile::open(*folder))
        err << "sightline: log in " << file->string() << " (--verbose keeps it here)\n";
  // A player's windowed run keeps its last level runs to watch again (a script may ask to).
  if (std::optional<std::filesystem::path> folder = DataFolder::resolve(options.dataDir)) {
    LevelRuns& runs = engine.service<LevelRuns>();
    runs.setHome(*folder / "replays");
    if (playerRun && !options.record) runs.keepIn(*runs.home(), options.stepSeconds);
  }
  const int code = play(options, engine, display.get(), out, err);
  if (LevelRuns* runs = engine.findService<LevelRuns>()) runs->finishRun();
  const int recorded = finishRecording(engine, err);
  LogFile::close();
  return code != 0 ? code : recorded;
}

}  // namespace sl
