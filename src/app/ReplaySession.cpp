/*
 * Captures the state a run starts from and puts an engine back into it for playback. header
 * gathers the seed, stored values, bindings, level statics and clock into JSON, and prepare writes
 * them back under the same key names, so the two must change together. play loads a file, checks
 * it, opens a temporary store and then drives the steps headless or through a window. On both
 * paths prepare comes before ReplayPlayer::start, and both come before the first step.
 */
#include "app/ReplaySession.h"

#include <cstdio>

#include "app/Display.h"
#include "app/GameRuntime.h"
#include "app/ReplayPlayer.h"
#include "app/StateDigest.h"
#include "app/TempRoot.h"
#include "app/WindowedLoop.h"
#include "level/GameController.h"
#include "platform/engine/Content.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/input/InputService.h"
#include "platform/store/Prefs.h"
#include "player/Bot.h"

namespace sl {
namespace {

// Persistent values that change how a level plays: what is selected and owned, and the
// player's settings of the view, the bullet camera and the difficulty. Menus' volumes and the window are not.
const char* const kIntKeys[] = {"FirstRun",   "SelectedLevel", "SelectedCharacter",  "TotalCoins", "GameRated",
                                "InvertLook", "BulletCamera",  "ThirdPersonAllowed", "Difficulty"};
const char* const kFloatKeys[] = {"LookSensitivity", "ScopeSensitivity", "FieldOfView"};
// The per-level and per-character records, "Level3", "Gun1", ...
const char* const kIndexedKeys[] = {"Level", "LevelCompleted", "Gun"};
// Indexes run from 0 to 31, so "Level31" is looked up and "Level32" is not.
constexpr int kIndexedCount = 32;

// Two different fallbacks tell a stored value from a missing one.
void snapshotInt(nlohmann::json& store, const std::string& key) {
  const int a = Prefs::getInt(key, 0);
  // A missing key reads 0 and then 1, and is skipped. A stored 0 reads 0 both times and is kept; a
  // stored 1 already differs from 0 on the first read.
  if (a == 0 && Prefs::getInt(key, 1) == 1) return;
  store[key] = {{"int", a}};
}

void snapshotFloat(nlohmann::json& store, const std::string& key) {
  const float a = Prefs::getFloat(key, 0.f);
  // Comparing floats exactly works here, because 0 and 1 are the very fallbacks handed in and both
  // are exact in a float.
  if (a == 0.f && Prefs::getFloat(key, 1.f) == 1.f) return;
  store[key] = {{"float", a}};
}

nlohmann::json storeSnapshot() {
  nlohmann::json store = nlohmann::json::object();
  // Without an open store the snapshot is an empty object, from which restoreStore writes nothing.
  if (!Prefs::store()) return store;
  for (const char* key : kIntKeys) snapshotInt(store, key);
  for (const char* key : kFloatKeys) snapshotFloat(store, key);
  for (const char* prefix : kIndexedKeys)
    for (int i = 0; i < kIndexedCount; ++i) snapshotInt(store, prefix + std::to_string(i));
  return store;
}

// Writes the recorded keys and erases no others, so the values match the record only over a fresh
// store, such as the temporary ones that play and ReplayViewer::begin open.
void restoreStore(const nlohmann::json& store) {
  for (const auto& [key, value] : store.items()) {
    // The tag written by the snapshot picks the setter, so {"int": 120} goes back as an int and is
    // not taken for a float.
    if (value.contains("int")) Prefs::setInt(key, value["int"].get<int>());
    else if (value.contains("float")) Prefs::setFloat(key, value["float"].get<float>());
  }
}

// The level controller's statics outlive its scene: an outcome latch left raised by an earlier
// level (the rating panel leaves it so) is part of where a run starts.
nlohmann::json levelStatics() {
  return {{"isComplete", GameController::isComplete()},
          {"enemyCount", GameController::enemyCount()},
          {"waveCount", GameController::waveCount()}};
}

void restoreLevelStatics(const nlohmann::json& statics) {
  // These accessors return references, so assigning to the call sets the static itself. A value
  // absent from the record becomes false or 0, rather than keeping what an earlier level left.
  GameController::isComplete() = statics.value("isComplete", false);
  GameController::enemyCount() = statics.value("enemyCount", 0);
  GameController::waveCount() = statics.value("waveCount", 0);
}

// A level begun after the menus starts at their clock: game code compares times in floats, so
// the same step at another time can round another way.
nlohmann::json clockState(const Clock& clock) {
  return {{"time", clock.time},
          {"unscaledTime", clock.unscaledTime},
          {"deltaTime", clock.deltaTime},
          {"unscaledDeltaTime", clock.unscaledDeltaTime},
          {"smoothDeltaTime", clock.smoothDeltaTime},
          {"sceneLoadTime", clock.sceneLoadTime},
          {"frameCount", clock.frameCount},
          {"timeScale", clock.timeScale}};
}

// Values absent from the record become 0, except the time scale, which becomes 1.
void restoreClock(const nlohmann::json& state, Clock& clock) {
  clock.time = state.value("time", 0.0);
  clock.unscaledTime = state.value("unscaledTime", 0.0);
  clock.deltaTime = state.value("deltaTime", 0.0);
  clock.unscaledDeltaTime = state.value("unscaledDeltaTime", 0.0);
  clock.smoothDeltaTime = state.value("smoothDeltaTime", 0.0);
  clock.sceneLoadTime = state.value("sceneLoadTime", 0.0);
  // value() returns the type of its fallback: a plain 0 would narrow the count to int.
  clock.frameCount = state.value("frameCount", std::uint64_t{0});
  clock.timeScale = state.value("timeScale", 1.f);
}

// The keys and buttons that held the virtual buttons: the record holds device events, which
// another player's bindings would turn into other presses.
nlohmann::json bindings(const InputService& input) {
  nlohmann::json named = nlohmann::json::object();
  for (const DesktopBinding& binding : input.desktopMapping().bindings())
    if (binding.rebindable()) named[binding.button] = binding.input.name();
  return named;
}

// Goes through the current store, so Prefs must already point at the replay's own, or the recorded
// keys would overwrite the player's. Looping over the defaults ignores a recorded button that this
// build does not have.
void restoreBindings(const nlohmann::json& named, InputService& input) {
  for (const DesktopBinding& binding : DesktopMapping::defaults())
    if (binding.rebindable() && named.contains(binding.button))
      Prefs::setString(DesktopMapping::storeKey(binding.button), named[binding.button].get<std::string>());
  // Comes after the writes, so that the mapping is rebuilt from the strings just stored.
  input.reloadBindings();
}

std::string hex(std::uint64_t v) {
  char text[24];
  // Sixteen digits padded with zeros, so 255 ends in "00ff"; with the terminator that takes 17 of
  // the 24 characters.
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
  return text;
}

}  // namespace

// For a run that has not begun: the engine's clock still shows the starting times. Once steps have
// run, the caller must pass the clock it kept from before them.
ReplayFile::Header ReplaySession::header(Engine& engine, double stepSeconds, const std::optional<std::string>& scene) {
  return header(engine, stepSeconds, scene, engine.clock());
}

ReplayFile::Header ReplaySession::header(Engine& engine, double stepSeconds, const std::optional<std::string>& scene,
                                         const Clock& clock) {
  ReplayFile::Header header;
  header.build = ReplayFile::currentBuild();
  header.contentDigest = ReplayFile::digestContent(Content::directory());
  header.seed = Random::runSeed();
  const glm::ivec2 size = engine.service<InputService>().screenSize();
  header.settings = {{"stepSeconds", stepSeconds},
                     {"screenSize", {size.x, size.y}},
                     {"bot", engine.service<Bot>().active()},
                     {"store", storeSnapshot()},
                     {"bindings", bindings(engine.service<InputService>())},
                     {"levelStatics", levelStatics()},
                     {"clock", clockState(clock)}};
  // With no scene key, prepare loads none and the run starts from whatever the engine already
  // holds.
  if (scene) header.settings["scene"] = *scene;
  return header;
}

void ReplaySession::prepare(Engine& engine, const ReplayFile::Header& header) {
  Random::seed(header.seed);
  const nlohmann::json& settings = header.settings;
  restoreStore(settings.value("store", nlohmann::json::object()));
  if (settings.contains("bindings")) restoreBindings(settings["bindings"], engine.service<InputService>());
  if (settings.contains("screenSize")) {
    // The size goes in as an input event, the same way recorded device changes reach the input
    // service.
    InputEvent size{.kind = InputEvent::Kind::ScreenSize};
    size.value = {settings["screenSize"][0].get<float>(), settings["screenSize"][1].get<float>()};
    engine.service<InputService>().apply(size);
  }
  engine.service<Bot>().setActive(settings.value("bot", false));
  restoreLevelStatics(settings.value("levelStatics", nlohmann::json::object()));
  if (settings.contains("clock")) restoreClock(settings["clock"], engine.clock());
  // Asked for last, so the scene's loading comes after the seed, store, bindings, statics and
  // clock are in place.
  if (settings.contains("scene")) engine.scenes().load(settings["scene"].get<std::string>());
}

// Uses the same fields(false) and whole() as the recorder's digests, so the printed value can be
// compared with that of another run at the same step.
std::string ReplaySession::ending(Engine& engine, std::uint64_t steps) {
  char time[32];
  std::snprintf(time, sizeof time, "%.2f", engine.clock().time);
  return "step " + std::to_string(steps) + " (t = " + time + " s): digest " +
         hex(StateDigest::whole(StateDigest(engine).fields(false)));
}

std::optional<std::string> ReplaySession::playHeadless(Engine& engine, ReplayFile replay, std::ostream& out,
                                                       const std::function<void(Engine&, std::uint64_t)>& afterStep) {
  // Read before the replay is moved into the player. A header without the value plays at 60 steps
  // a second.
  const double step = replay.header.settings.value("stepSeconds", 1.0 / 60.0);
  prepare(engine, replay.header);
  ReplayPlayer& player = engine.service<ReplayPlayer>();
  player.start(std::move(replay), out);
  // The player counts steps in its own afterStep. finished() also turns true on a divergence, so
  // the loop stops there, and a record of no steps runs none.
  while (!player.finished()) {
    engine.step(step);
    if (afterStep) afterStep(engine, player.steps());
  }
  return player.divergence();
}

int ReplaySession::play(const RunOptions& options, std::ostream& out, std::ostream& err) {
  ReplayFile replay;
  try {
    replay = ReplayFile::load(*options.replay);
  } catch (const std::runtime_error& error) {
    err << "sightline: " << error.what() << '\n';
    return 1;
  }
  // Built after the load, because it takes the record's seed.
  GameRuntime runtime({options.contentDir, replay.header.seed});
  // Passing true makes another build a reason to refuse, as well as other content.
  if (std::optional<std::string> refused = ReplayPlayer::refusal(replay.header, true)) {
    err << "sightline: " << options.replay->string() << ": " << *refused << '\n';
    return 1;
  }
  // A fresh data folder: watching a run must not pay its coins again into the player's store.
  TempRoot data("sightline-replay");
  if (!runtime.openStore(data.path())) {
    err << "sightline: cannot open a store for the replay (the log above says why)\n";
    return 1;
  }
  // Declared after the runtime and the data folder, so it is destroyed before them, while the
  // store's files still exist.
  Engine engine;
  std::optional<std::string> divergence;
  std::uint64_t steps = 0;
  if (options.headless) {
    divergence = playHeadless(engine, std::move(replay), out);
    steps = engine.service<ReplayPlayer>().steps();
  } else {
    // Declared inside the branch, so the window goes before the engine it was made with.
    std::unique_ptr<Display> display;
    try {
      display = std::make_unique<Display>(engine, Display::optionsFor(options));
    } catch (const std::runtime_error& error) {
      err << "sightline: " << error.what() << '\n';
      return 1;
    }
    const double step = replay.header.settings.value("stepSeconds", 1.0 / 60.0);
    prepare(engine, replay.header);
    ReplayPlayer& player = engine.service<ReplayPlayer>();
    // quitAtEnd keeps its default of true: the step that ends the record, or finds a divergence,
    // asks the engine to quit, which lets the loop below return.
    player.start(std::move(replay), out);
    WindowedLoop loop(engine, *display, step);
    loop.run();
    divergence = player.divergence();
    steps = player.steps();
  }
  // A divergence goes to err and gives 1, so a script can tell it from a replay that matched.
  if (divergence) {
    err << *divergence << '\n';
    return 1;
  }
  out << "replay ended at " << ending(engine, steps) << '\n';
  return 0;
}

}  // namespace sl
