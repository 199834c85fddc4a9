/*
 * Runs a WindowedLoop against a real engine and Display, feeds it SDL events and chosen frame
 * lengths, and checks how many fixed steps follow. A counting component in the scene turns steps
 * into a number the tests can read. Events are queued first and take effect when the loop runs its
 * next frame. The tests enter the loop in three ways: run() until a quit, frame() for input, and
 * realFrame() where real seconds must become whole steps. Most use an offscreen display, and those
 * that need pictures swap in a drawing window before they build the loop, because the loop refers
 * to the display.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

#include "app/Display.h"
#include "app/WindowedLoop.h"
#include "platform/engine/Application.h"
#include "platform/input/InputService.h"
#include "platform/render/RenderService.h"
#include "testing/ContentFolder.h"
#include "testing/EngineFixture.h"

namespace sl::testing {
namespace {

// Counts its frames and quits the game on the one it was told.
class QuitAfter : public Component {
public:
  // Zero never matches, because frames is raised to at least 1 before the comparison, so by
  // default the component counts without quitting.
  int quitOnFrame = 0;
  int frames = 0;
  void onUpdate() override {
    if (++frames == quitOnFrame) Application::quit();
  }
};

class WindowedLoopTest : public EngineTest {
protected:
  WindowedLoopTest() {
    Display::Options options;
    options.forceOffscreen = true;
    options.settings.size = {640, 360};
    // Kept in the temporary folder so that a test can check whether closing the display wrote the
    // file.
    options.settingsFile = folder_.path() / WindowSettings::fileName;
    display_ = std::make_unique<Display>(engine(), options);
    counter_ = engine().createObject("Counter")->addComponent<QuitAfter>();
  }
  // The quit request is reached through static calls, not through this test's engine, so it is
  // cleared here; left set, it could end a later test's loop at once.
  ~WindowedLoopTest() override { Application::resetQuit(); }

  // SDL_Event is a union whose members share the leading type field, so filling in the key part
  // keeps the type, even for SDL_QUIT. SDL copies the event into its queue, so the local may go
  // out of scope; the loop sees it only when it next handles events.
  void push(SDL_EventType type, SDL_Keycode key = SDLK_UNKNOWN) {
    SDL_Event event{};
    event.type = type;
    event.key.windowID = SDL_GetWindowID(display_->window().sdlWindow());
    event.key.keysym.sym = key;
    event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    SDL_PushEvent(&event);
  }

  // Replaces the invisible window with one that draws every frame, as one a player looks at does.
  void useDrawingWindow(const Display::Options& options) {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    // Copied because setenv may invalidate the pointer getenv returned. The pointer itself is
    // later used only to tell "was set" from "was not set".
    const std::string previous = driver ? driver : "";
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // Destroyed by hand first: assigning straight from make_unique would build the new display
    // while the old one still exists. The driver variable must already be changed when the new one
    // is built, and is put back afterwards for later tests.
    display_.reset();
    display_ = std::make_unique<Display>(engine(), options);
    if (driver) setenv("SDL_VIDEODRIVER", previous.c_str(), 1);
    else unsetenv("SDL_VIDEODRIVER");
  }

  // Members are destroyed in reverse order, so the display closes while its folder still exists.
  // The engine belongs to the base class and outlives both.
  TempFolder folder_;
  std::unique_ptr<Display> display_;
  QuitAfter* counter_ = nullptr;
};

TEST_F(WindowedLoopTest, ClosingTheWindowEndsTheLoopBeforeAnotherStep) {
  // The event is waiting before run() starts, so the loop has to look at events before its first
  // step for the count to stay 0.
  push(SDL_QUIT);
  WindowedLoop(engine(), *display_, 1.0 / 60).run();
  EXPECT_EQ(counter_->frames, 0);
  EXPECT_TRUE(engine().quitRequested());
}

TEST_F(WindowedLoopTest, QuittingFromGameCodeEndsTheLoopAfterThatFrame) {
  counter_->quitOnFrame = 3;
  WindowedLoop(engine(), *display_, 1.0 / 60).run();
  EXPECT_EQ(counter_->frames, 3);
}

TEST_F(WindowedLoopTest, APacedLoopRunsTheStepsItsPaceOwesAndNoneWhileItHoldsTimeStill) {
  WindowedLoop loop(engine(), *display_, 1.0 / 60);
  double speed = 1.0;
  bool mayStep = true;
  // Both callbacks capture by reference, so each row below changes the pace of the same loop just
  // by assigning the two variables.
  loop.setPace([&](double real) { return real * speed; }, [&] { return mayStep; });
  struct Case {
    const char* what;
    double speed;
    bool mayStep;
    int steps;  // in four frames of 1/20 s
  };
  // Four frames make 0.2 s, or 12 steps at 1/60 s; four times that is 48. At a quarter, each frame
  // gives 0.0125 s, three quarters of a step, so the remainders must carry over to reach 3. At
  // four times, one frame asks for 0.2 s of game time, so the 0.1 s cap on real time must not cut
  // the paced time.
  const Case cases[] = {{"real time", 1.0, true, 12},
                        {"four times", 4.0, true, 48},
                        {"a quarter", 0.25, true, 3},
                        {"held still", 4.0, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    speed = c.speed;
    mayStep = c.mayStep;
    // The counter runs on through all rows, so each row measures a difference.
    const int before = counter_->frames;
    for (int frame = 0; frame < 4; ++frame) loop.realFrame(0.05);
    EXPECT_EQ(counter_->frames - before, c.steps);
  }
}

TEST_F(WindowedLoopTest, F3TogglesTheFrameTimeOverlay) {
  RenderService& render = engine().service<RenderService>();
  ASSERT_FALSE(render.frameStatsVisible());
  WindowedLoop loop(engine(), *display_, 1.0 / 60);
  push(SDL_KEYDOWN, SDLK_F3);
  loop.frame(1.0 / 60);
  EXPECT_TRUE(render.frameStatsVisible());
  // The release and the second press wait for the same frame, which has to handle both in order.
  push(SDL_KEYUP, SDLK_F3);
  push(SDL_KEYDOWN, SDLK_F3);
  loop.frame(1.0 / 60);
  EXPECT_FALSE(render.frameStatsVisible());
}

TEST_F(WindowedLoopTest, KeysReachTheGamesInputOnTheNextStep) {
  WindowedLoop loop(engine(), *display_, 1.0 / 60);
  push(SDL_KEYDOWN, SDLK_w);
  loop.frame(1.0 / 60);
  // keyDown reports the press and is read after the frame returns; the later check uses key, the
  // held state, which must be gone after the release.
  EXPECT_TRUE(engine().service<InputService>().keyDown(SDL_SCANCODE_W));
  push(SDL_KEYUP, SDLK_w);
  loop.frame(1.0 / 60);
  EXPECT_FALSE(engine().service<InputService>().key(SDL_SCANCODE_W));
}

TEST_F(WindowedLoopTest, F12WritesEachPictureToANewFileInTheScreenshotFolder) {
  Display::Options options;
  options.settings.size = {640, 360};
  options.screenshotFolder = folder_.path() / "screenshots";
  useDrawingWindow(options);

  WindowedLoop loop(engine(), *display_, 1.0 / 60);
  for (int press = 0; press < 2; ++press) {
    push(SDL_KEYDOWN, SDLK_F12);
    loop.frame(1.0 / 60);
    push(SDL_KEYUP, SDLK_F12);
    loop.frame(1.0 / 60);
  }
  std::vector<std::filesystem::path> pictures;
  // Directory order is unspecified, so the checks below apply to either file and do not rely on
  // which was written first.
  for (const auto& entry : std::filesystem::directory_iterator(options.screenshotFolder.value()))
    pictures.push_back(entry.path());
  ASSERT_EQ(pictures.size(), 2u) << "a second picture must not replace the first";
  for (const std::filesystem::path& picture : pictures) {
    EXPECT_EQ(picture.extension(), ".png");
    EXPECT_EQ(Image::loadPng(picture).width(), 640);
  }
}

TEST_F(WindowedLoopTest, RealTimeRunsWholeFixedStepsAndCarriesTheRestToTheNextFrame) {
  // Steps of 1/32 s keep the sums exact.
  constexpr double kLoopStep = 1.0 / 32;
  WindowedLoop loop(engine(), *display_, kLoopStep);
  struct Case {
    double realSeconds;
    // A running total over all rows, since the counter is not reset between them.
    int stepsAfter;
  };
  // 2.5 steps run two and owe half a step; another half makes a third; a frame of a whole
  // second counts only as the cap (0.1 s: three steps, owing 0.00625 s), which 0.03 s more
  // makes a step again.
  for (const Case& c : {Case{2.5 * kLoopStep, 2}, Case{0.5 * kLoopStep, 3}, Case{1.0, 6}, Case{0.03, 7}}) {
    ASSERT_TRUE(loop.realFrame(c.realSeconds));
    EXPECT_EQ(counter_->frames, c.stepsAfter) << "after a frame of " << c.realSeconds << " s";
  }
  EXPECT_DOUBLE_EQ(Time::unscaledDeltaTime(), kLoopStep) << "every step is the fixed step";
}

TEST_F(WindowedLoopTest, NoStepRunsWhileABackgroundLoadIsInFlight) {
  ContentFolder content;
  content.write("scenes/Slow.json", R"({"objects": [{"name": "Arrived"}]})");
  // Static so that the hook, which captures nothing, can reach it. The assignment below is needed
  // when the test is repeated in one process, as the initialiser runs only once.
  static std::atomic<bool> release{false};
  release = false;
  SceneManager::addHook({"test-slow-prepare",
                         [](StagedScene& scene) {
                           // The name check keeps the hook from holding up the preparation of
                           // other scenes.
                           while (scene.name == "Slow" && !release)
                             std::this_thread::sleep_for(std::chrono::milliseconds(1));
                         },
                         nullptr, nullptr});
  // The counter is read after the new scene has replaced the old one.
  engine().keepAcrossScenes(&counter_->gameObject());
  constexpr double kLoopStep = 1.0 / 32;
  WindowedLoop loop(engine(), *display_, kLoopStep);
  auto load = engine().scenes().loadAsync("Slow");
  float shown = -1.f;
  load->setHeldView([&](float progress) { shown = progress; });
  // Five frames of 0.1 s hold 16 steps' worth of time, none of which may run.
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(loop.realFrame(0.1));
  EXPECT_EQ(counter_->frames, 0);
  // The thread has read the scene and waits in its preparing.
  for (int i = 0; i < 2000 && load->liveProgress() < 0.5f; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_TRUE(loop.realFrame(0.1));
  EXPECT_FLOAT_EQ(shown, 0.5f) << "the screen shows the thread's progress while play waits (read, waiting to prepare)";
  EXPECT_FLOAT_EQ(load->progress(), 0.f) << "while play sees none of it";
  release = true;
  while (engine().scenes().loadInFlight()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // Half a step is too little by itself, so a step here would mean waiting time had been saved up.
  // With the next whole step, 1.5 steps are due and exactly one runs.
  ASSERT_TRUE(loop.realFrame(0.5 * kLoopStep));
  EXPECT_EQ(counter_->frames, 0) << "the time spent waiting is not owed afterwards";
  // One step sees the prepared scene; the load (activation allowed) lands at its end.
  ASSERT_TRUE(loop.realFrame(kLoopStep));
  EXPECT_EQ(counter_->frames, 1);
  EXPECT_TRUE(load->isDone());
  EXPECT_NE(engine().findAny("Arrived"), nullptr);
}

TEST_F(WindowedLoopTest, PicturesShownAreCountedApartFromTheSteps) {
  Display::Options options;
  options.settings.size = {320, 180};
  useDrawingWindow(options);

  constexpr double kLoopStep = 1.0 / 32;
  WindowedLoop loop(engine(), *display_, kLoopStep);
  engine().setCountsShownFrames(true);
  // Taken as a baseline because the count is global and need not start at zero.
  const std::uint64_t before = Time::framesShown();
  // Four pictures a step, as a fast display draws them.
  for (int i = 0; i < 8; ++i) ASSERT_TRUE(loop.realFrame(0.25 * kLoopStep));
  // Eight quarter steps make two whole ones, while each of the eight frames shows a picture.
  EXPECT_EQ(counter_->frames, 2);
  EXPECT_EQ(Time::framesShown() - before, 8u);
}

TEST_F(WindowedLoopTest, AnInvisibleWindowLeavesTheRememberedSizeAlone) {
  // Closing the display first means that anything it saves on the way out would already be on disk
  // for the check.
  display_.reset();
  EXPECT_FALSE(std::filesystem::exists(folder_.path() / WindowSettings::fileName));
}

}  // namespace
}  // namespace sl::testing
