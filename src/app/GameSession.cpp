#include "app/GameSession.h"

#include "app/ContentLocator.h"
#include "app/DataValidator.h"
#include "app/GameRuntime.h"
#include "platform/engine/Application.h"
#include "platform/engine/Console.h"
#include "platform/engine/Content.h"
#include "platform/engine/ContentError.h"
#include "platform/engine/Engine.h"

namespace sl {
namespace {

bool sceneExists(const std::string& name) {
  std::error_code error;
  return std::filesystem::is_regular_file(Content::directory() / "scenes" / (name + ".json"), error);
}

int play(const RunOptions& options, Engine& engine, std::ostream& out, std::ostream& err) {
  // Quitting, from the console or from game code, ends the run after the frame that asked.
  auto quitting = [&] { return engine.quitRequested() || Application::quitRequested(); };
  auto advance = [&](int frames) {
    for (int i = 0; i < frames && !quitting(); ++i) {
      engine.step(options.stepSeconds);
      if (Application::quitRequested()) engine.requestQuit();
    }
  };
  ConsoleContext console{engine, advance, options.stepSeconds, out};

  std::optional<std::string> scene = options.scene;
  if (!scene && !options.script) {
    try {
      scene = ContentLocator::firstScene();
    } catch (const ContentError& error) {
      err << "sightline: " << error.what() << '\n';
      return 1;
    }
  }
  if (scene) {
    if (!sceneExists(*scene)) {
      err << "sightline: no scene \"" << *scene << "\" in " << Content::displayPath("scenes", *scene) << '\n';
      return options.scene ? 2 : 1;
    }
    engine.scenes().load(*scene);
    advance(1);
    if (engine.scenes().activeSceneName() != *scene) {
      err << "sightline: scene \"" << *scene << "\" did not load (the log above says why)\n";
      return 1;
    }
  }

  if (options.script) {
    int code = Console::runScript(console, options.script->string());
    if (code != 0 || quitting()) return code;
  }
  if (options.frames) {
    advance(*options.frames);
    return 0;
  }
  // A scripted run ends with its script; otherwise the game runs until something quits it.
  if (options.script) return 0;
  while (!quitting()) advance(1);
  return 0;
}

}  // namespace

int GameSession::run(const RunOptions& options, std::ostream& out, std::ostream& err) {
  if (!options.headless && !options.validateData) {
    err << "sightline: no display renderer in this build yet: run with --headless\n";
    return 2;
  }
  // The runtime outlives the engine: destroyed steps may still write persistent values.
  GameRuntime runtime({options.contentDir, options.seed});
  if (options.validateData) {
    Engine engine;
    return DataValidator::print(DataValidator::run(), out);
  }
  if (!runtime.openStore(options.dataDir)) {
    err << "sightline: cannot open the persistent store (the log above says why)\n";
    return options.dataDir ? 2 : 1;
  }
  Engine engine;
  return play(options, engine, out, err);
}

}  // namespace sl
