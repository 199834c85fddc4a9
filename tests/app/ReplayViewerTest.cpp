/*
 * Plays a level to a result window, asks to watch its replay, and checks that watching, changing
 * speed, pausing and leaving disturb nothing in the live game. The fixture opens the store and
 * starts keeping level runs before a test loads a scene. Game time then passes through frames(),
 * where the viewer decides how many fixed steps each frame takes. Console commands go through the
 * recorder, so a kept run holds them along with its other events. Two more tests cover a run that
 * was not kept and a free camera that flies beside the game.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/FreeCamera.h"
#include "app/GameRuntime.h"
#include "app/LevelRuns.h"
#include "app/ReplayPlayer.h"
#include "app/ReplayRecorder.h"
#include "app/ReplayViewer.h"
#include "app/StateDigest.h"
#include "app/TempRoot.h"
#include "app/ViewerCommands.h"
#include "npc/AI.h"
#include "platform/engine/Console.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ReplayRequests.h"
#include "platform/input/InputService.h"
#include "platform/physics/PhysicsService.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderService.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Text.h"
#include "player/Bot.h"

namespace sl {
namespace {

// One fixed step in seconds. The kept runs, the viewer and the engine all get this same value, so
// at normal speed one frame is exactly one step.
constexpr double kStep = 1.0 / 60.0;

// The stored values a level run reads or writes: coins, choices, unlocks and completions.
std::vector<std::string> storedValues() {
  std::vector<std::string> keys = {"TotalCoins", "SelectedLevel", "SelectedCharacter",
                                   "GameRated",  "FirstRun",      "TutorialDone"};
  // Indices 0 to 11 add 36 keys, such as Level0, LevelCompleted0 and Gun0, to the six above.
  for (int i = 0; i < 12; ++i)
    for (const char* prefix : {"Level", "LevelCompleted", "Gun"}) keys.push_back(prefix + std::to_string(i));
  std::vector<std::string> values;
  // A key that is not stored reads as -1, so comparing two lists also shows a key that was newly
  // written in between, for example "Gun3=-1" against "Gun3=1".
  for (const std::string& key : keys) values.push_back(key + "=" + std::to_string(Prefs::getInt(key, -1)));
  return values;
}

// A level run kept as a windowed player's run keeps it, with the viewer the game's result
// windows reach, stepped frame by frame as a script steps it.
class ReplayViewerTest : public ::testing::Test {
protected:
  // The store has to be open before a test sets a stored value, and the runs have to be kept
  // before it loads a level. Both live under the same temporary root.
  ReplayViewerTest() {
    registerViewerCommands();
    runtime_.openStore(data_.path());
    engine_.service<LevelRuns>().keepIn(data_.path() / "replays", kStep);
    viewer().offerLevelRuns();
  }

  ReplayViewer& viewer() { return engine_.service<ReplayViewer>(); }
  ReplayPlayer& player() { return engine_.service<ReplayPlayer>(); }

  // Frames of the script's kind: the viewer's speed decides each one's steps.
  void frames(int count) {
    // At speed 4 a frame asks for four steps, at 0.25 one step comes in four frames, and a paused
    // viewer asks for none. mayStep() is asked again before every step, so the rest of a frame's
    // steps is dropped as soon as the viewer forbids more.
    for (int i = 0; i < count; ++i)
      for (int due = viewer().stepsDue(kStep); due > 0 && viewer().mayStep(); --due) engine_.step(kStep);
  }
  void command(const std::string& line) {
    // A command that lets time pass does so through frames(), so the viewer's speed and pause hold
    // there too.
    ConsoleContext context{engine_, [this](int n) { frames(n); }, kStep, out_};
    // As a script's run does: the level run's record hears the command.
    context.around = [this](const std::vector<std::string>& words, const std::function<void()>& run) {
      engine_.service<ReplayRecorder>().aroundCommand(words, run);
    };
    Console::execute(context, line);
  }
  // The key goes down and up with no frame between, so two calls in a row count as two presses.
  // The viewer has to act on the event itself, not on a key still held at the next frame.
  void press(Key key) {
    engine_.service<InputService>().setKey(key, true);
    engine_.service<InputService>().setKey(key, false);
  }
  // Stops at the first frame on which the object resolves. The assertion ends only this helper;
  // the calling test goes on after a failure.
  void untilExists(const std::string& name, int mostFrames) {
    for (int i = 0; i < mostFrames && !Console::tryResolve(engine_, name); ++i) frames(1);
    ASSERT_NE(Console::tryResolve(engine_, name), nullptr) << name << " never opened";
  }
  // Reduces the engine's state to one number, so two moments compare with a single equality. A
  // mismatch tells that something changed, not what.
  std::uint64_t worldDigest() { return StateDigest::whole(StateDigest(engine_).fields(false)); }

  // A level played to its failed window: the player dies two seconds in.
  void failLevel(int level) {
    Prefs::setInt("SelectedLevel", level);
    engine_.scenes().load("GamePlay");
    frames(120);
    command("kill player");
    // Allows 400 frames, about 6.7 seconds at normal speed, between the death and its window.
    untilExists("winMissionFail", 400);
    frames(2);
  }

  // Declared first and so destroyed last: the folder must outlast the runtime and the engine that
  // use files in it.
  TempRoot data_{"sightline-viewer-test"};
  GameRuntime runtime_{{std::nullopt, 11}};
  Engine engine_;
  std::ostringstream out_;
};

TEST_F(ReplayViewerTest, AWonRunWatchedAndLeftLeavesTheWindowTheWorldAndEveryStoredValueAsTheyWere) {
  // Not the second level: the rating prompt comes before its window.
  Prefs::setInt("SelectedLevel", 2);
  Prefs::setInt("TotalCoins", 40);
  engine_.service<Bot>().setActive(true);
  engine_.scenes().load("GamePlay");
  // The bot gets up to 14400 frames, four minutes of game time, to win the level.
  untilExists("winMissionComplete", 240 * 60);
  frames(300);  // the coins' count has rolled up
  // Everything to compare is read only now, after the count has settled; a number still rolling
  // would differ later without any replay.
  const std::vector<std::string> stored = storedValues();
  const std::string coins =
      Console::resolve(engine_, "winMissionComplete/Panel/txtTotalCoins").getComponent<Text>()->text;
  const std::uint64_t world = worldDigest();
  ASSERT_TRUE(engine_.service<ReplayRequests>().watchable());

  engine_.service<ReplayRequests>().askToWatch();
  // The request is only noted when made; the next frame takes it up.
  frames(1);
  ASSERT_TRUE(viewer().viewing());
  frames(300);
  EXPECT_EQ(Console::tryResolve(engine_, "winMissionComplete"), nullptr) << "the level plays again from its start";
  press(SDL_SCANCODE_ESCAPE);
  frames(1);

  EXPECT_FALSE(viewer().viewing());
  EXPECT_EQ(player().divergence(), std::nullopt);
  EXPECT_EQ(worldDigest(), world);
  ASSERT_NE(Console::tryResolve(engine_, "winMissionComplete"), nullptr);
  EXPECT_EQ(Console::resolve(engine_, "winMissionComplete/Panel/txtTotalCoins").getComponent<Text>()->text, coins);
  EXPECT_EQ(storedValues(), stored);
  // The result window keeps game time stopped. If the replay's own time scale stayed behind, the
  // game would run on under the window.
  EXPECT_EQ(engine_.clock().timeScale, 0.f);
  EXPECT_TRUE(engine_.service<InputService>().liveInput());
  EXPECT_TRUE(Console::resolve(engine_, "winMissionComplete/Panel/WatchReplay/btnWatchReplay").activeSelf())
      << "to watch again";
}

TEST_F(ReplayViewerTest, ARunThatWasNotKeptOffersNoReplay) {
  engine_.service<LevelRuns>().stopKeeping();
  failLevel(5);
  EXPECT_FALSE(Console::resolve(engine_, "winMissionFail/Panel/WatchReplay/btnWatchReplay").activeSelf());
  // Asks directly, past the hidden button, so the refusal must come from the viewer and not only
  // from the button being out of reach.
  engine_.service<ReplayRequests>().askToWatch();
  frames(1);
  EXPECT_FALSE(viewer().viewing());
  EXPECT_TRUE(Console::tryResolve(engine_, "winMissionFail")) << "the window stays as it was";
}

TEST_F(ReplayViewerTest, SpeedStepsThroughAQuarterOneAndFourAndPauseHoldsTheReplayStill) {
  failLevel(5);
  engine_.service<ReplayRequests>().askToWatch();
  frames(1);
  ASSERT_TRUE(viewer().viewing());
  frames(60);  // past the level's load
  struct Case {
    const char* what;
    std::vector<Key> keys;
    double speed;
    // Eight frames are enough for a whole number of steps at each speed: 8 x 0.25 = 2 and 8 x 4 =
    // 32.
    std::uint64_t stepsIn8Frames;
  };
  // The order matters: all cases share one viewer, and each starts from the speed and pause that
  // the one before left. The speed goes 1, 4, 4, 0.25, 0.25, stays 0.25 while paused, and returns
  // to 1.
  const Case cases[] = {
      {"normal", {}, 1.0, 8},
      {"one faster", {SDL_SCANCODE_RIGHT}, 4.0, 32},
      {"no faster than four", {SDL_SCANCODE_RIGHT}, 4.0, 32},
      {"two slower", {SDL_SCANCODE_LEFT, SDL_SCANCODE_LEFT}, 0.25, 2},
      {"no slower than a quarter", {SDL_SCANCODE_LEFT}, 0.25, 2},
      {"paused", {SDL_SCANCODE_SPACE}, 0.25, 0},
      {"going on", {SDL_SCANCODE_SPACE, SDL_SCANCODE_RIGHT}, 1.0, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (Key key : c.keys) press(key);
    const std::uint64_t before = player().steps();
    frames(8);
    EXPECT_EQ(viewer().speed(), c.speed);
    EXPECT_EQ(player().steps() - before, c.stepsIn8Frames);
  }
  // The last case left the replay running at normal speed, which the bar must now show.
  EXPECT_NE(viewer().bar().find(" x1"), std::string::npos) << viewer().bar();
  press(SDL_SCANCODE_SPACE);
  EXPECT_NE(viewer().bar().find("PAUSED"), std::string::npos) << viewer().bar();
}

TEST_F(ReplayViewerTest, TheFreeCameraFliesApartFromTheGameWhichSeesNoneOfItsInputAndGetsItsViewBack) {
  Prefs::setInt("SelectedLevel", 2);
  engine_.scenes().load("GamePlay");
  frames(120);
  RenderService& render = engine_.service<RenderService>();
  const Camera* camera = render.mainCamera();
  ASSERT_NE(camera, nullptr);
  // Position and rotation are copied, since the camera itself is looked at again after the flight.
  const glm::vec3 position = camera->transform().position();
  const glm::quat rotation = camera->transform().rotation();

  command("free-camera on");
  ASSERT_TRUE(render.viewOverride());
  EXPECT_TRUE(engine_.service<PhysicsService>().debugDrawEnabled() && AI::debugView()) << "the debug views come on";
  InputService& input = engine_.service<InputService>();
  input.setKey(SDL_SCANCODE_W, true);
  input.moveMouse({200.f, 0.f});
  // Moves the free camera by one second without an engine step, so the change of view cannot come
  // from the game. W stays held for the check after the next two frames.
  engine_.service<FreeCamera>().advance(1.0);
  EXPECT_GT(glm::length(render.viewOverride()->position - position), 5.f) << "it flew";
  EXPECT_NE(render.viewOverride()->rotation, rotation) << "and turned";
  EXPECT_EQ(camera->transform().position(), position) << "the player's camera stays";
  EXPECT_EQ(camera->transform().rotation(), rotation);
  frames(2);
  EXPECT_FALSE(input.key(SDL_SCANCODE_W)) << "the game saw none of it";
  EXPECT_EQ(input.axisRaw("Mouse X"), 0.f);
  // Released before the free camera goes off, so the later press is a new one that must reach the
  // game by itself.
  input.setKey(SDL_SCANCODE_W, false);

  command("free-camera off");
  EXPECT_FALSE(render.viewOverride());
  EXPECT_FALSE(engine_.service<PhysicsService>().debugDrawEnabled() || AI::debugView()) << "as they were";
  EXPECT_TRUE(input.liveInput());
  input.setKey(SDL_SCANCODE_W, true);
  frames(1);
  EXPECT_TRUE(input.key(SDL_SCANCODE_W)) << "the player's keys reach the game again";
}

}  // namespace
}  // namespace sl
