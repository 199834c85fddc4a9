/*
 * Steps the loading screen through frames in a test engine and checks when its slider fills, when
 * the next scene takes over and which music plays meanwhile. The fixture points Content at a
 * temporary folder holding the target scene, and loadScreen builds a scene whose Loading settings
 * come from the test. The tests then compare the active scene name, the slider value, the music
 * and the log. The slider is held as a raw pointer, so read it only while the loading scene is
 * still active.
 */
#include "core/Loading.h"

#include <gtest/gtest.h>

#include "audio/SoundRegistration.h"
#include "core/CoreRegistration.h"
#include "platform/audio/AudioRegistration.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/audio/TestClips.h"
#include "platform/engine/Content.h"
#include "platform/engine/Time.h"
#include "platform/ui/UiRegistration.h"
#include "testing/EngineFixture.h"

namespace sl::testing {
namespace {

class LoadingTest : public EngineTest {
protected:
  LoadingTest() {
    registerAudioComponents();
    registerUiComponents();
    registerSoundComponents();
    registerCoreComponents();
    ClipLibrary::game().add(toneClip("LoadingTune", 2.f));
    folder_.write("content/scenes/Next.json", R"({"name": "Next", "objects": [{"name": "Arrived"}]})");
    Content::setDirectory(folder_.path() / "content");
    // Follows the change of directory, so that nothing cached from the earlier folder can stand in
    // for content under the temporary one.
    Content::clearCaches();
  }
  ~LoadingTest() override {
    // Members are destroyed after this body, so Content has left the temporary folder before
    // folder_ goes away.
    Content::setDirectory(original_);
    Content::clearCaches();
  }

  // A loading screen towards `next`; `manager` adds a sound manager placed before it.
  void loadScreen(const std::string& loading, bool manager = false) {
    // The Loading component refers to the slider by its id "bar", while the fixture finds it by
    // its object name "slider".
    std::string objects =
        R"({"id": "bar", "name": "slider", "components": [{"type": "Slider", "interactable": false}]},
           {"name": "Loading", "components": [{"type": "Loading", "slider": "bar", )" +
        loading + "}]}";
    if (manager)
      objects = R"({"name": "SoundManager", "components": [{"type": "AudioSource"}, {"type": "SoundManager",
          "backgroundMusic": ["LoadingTune"], "defaultSounds": {"bgLoading": "LoadingTune"}}]}, )" +
                objects;
    // The scene is given the name "Loading" because the tests compare activeSceneName() with it to
    // tell whether the switch has happened.
    loadScene(R"({"objects": [)" + objects + "]}", "Loading");
    slider_ = engine().findAny("slider")->getComponent<Slider>();
  }
  // Runs frames until the scene changes (each step waits for the loading thread's work before
  // it starts); -1 when a generous bound passes first.
  int framesUntilSceneChanges() {
    const std::string before = engine().scenes().activeSceneName();
    // Counting starts at 1, so any positive result means the scene changed and ASSERT_GT(..., 0)
    // is enough to rule out the timeout.
    for (int frame = 1; frame <= 2000; ++frame) {
      frames(1);
      if (engine().scenes().activeSceneName() != before) return frame;
    }
    return -1;
  }

  TempFolder folder_;
  // Initialised before the constructor body runs, so it holds the directory that was set before
  // the redirect.
  std::filesystem::path original_ = Content::directory();
  Slider* slider_ = nullptr;
};

TEST_F(LoadingTest, SliderIsFullInTheFrameActivationIsAllowedAndTheSceneFollows) {
  loadScreen(R"("nextSceneName": "Next")");
  struct Seen {
    float value;
    std::string scene;
  };
  std::vector<Seen> seen;
  // The scene name is noted together with the value, which proves that the bar reached 1 while
  // "Loading" was still active and not after the switch.
  slider_->onValueChanged.addListener([&](float value) {
    seen.push_back({value, engine().scenes().activeSceneName()});
  });
  ASSERT_GT(framesUntilSceneChanges(), 0);
  EXPECT_EQ(engine().scenes().activeSceneName(), "Next");
  EXPECT_NE(engine().find("Arrived"), nullptr);
  ASSERT_FALSE(seen.empty());
  EXPECT_FLOAT_EQ(seen.back().value, 1.f);
  EXPECT_EQ(seen.back().scene, "Loading");
  for (size_t i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i].value, seen[i - 1].value);
}

// What a player sees is the state at the end of a frame: the last frame drawn of the loading
// screen must show the bar full.
TEST_F(LoadingTest, TheFullSliderIsDrawnBeforeTheSceneSwitches) {
  loadScreen(R"("nextSceneName": "Next")");
  std::vector<float> drawn;
  // The value is read before the frame is run and only after the scene name is checked, so slider_
  // is not touched once its scene has been replaced.
  for (int frame = 0; frame < 2000 && engine().scenes().activeSceneName() == "Loading"; ++frame) {
    drawn.push_back(slider_->value());
    frames(1);
  }
  ASSERT_EQ(engine().scenes().activeSceneName(), "Next");
  ASSERT_GE(drawn.size(), 2u);
  EXPECT_FLOAT_EQ(drawn.back(), 1.f);
}

TEST_F(LoadingTest, LoadWaitsForTheLoadTime) {
  loadScreen(R"("nextSceneName": "Next", "loadTime": 0.5)");
  // Stops 0.05 s short of the 0.5 s load time, when neither the bar nor the scene may have moved.
  seconds(0.45);
  EXPECT_EQ(engine().scenes().activeSceneName(), "Loading");
  EXPECT_FLOAT_EQ(slider_->value(), 0.f);
  EXPECT_GT(framesUntilSceneChanges(), 0);
  EXPECT_EQ(engine().scenes().activeSceneName(), "Next");
}

// Restart and next level arrive here from windows that froze the game.
TEST_F(LoadingTest, EnteredFrozenTheScreenStillLoads) {
  // Set before the scene loads, so the screen starts with scaled time standing still. A wait of
  // 0.5 s in scaled time would then not end by itself.
  Time::setTimeScale(0.f);
  loadScreen(R"("nextSceneName": "Next", "loadTime": 0.5)");
  EXPECT_GT(framesUntilSceneChanges(), 0);
  EXPECT_EQ(engine().scenes().activeSceneName(), "Next");
}

TEST_F(LoadingTest, LoadingMusicPlaysExceptInSplashMode) {
  for (bool splash : {false, true}) {
    SCOPED_TRACE(splash ? "splash" : "loading");
    // A load time of 5 s keeps the screen up while the single frame below is checked. Splash mode
    // runs second, so a tune left playing from the first round would fail it.
    loadScreen(std::string(R"("nextSceneName": "Next", "loadTime": 5, "isSplash": )") + (splash ? "true" : "false"),
               true);
    frames(1);
    auto* loading = engine().findAny("Loading")->getComponent<Loading>();
    EXPECT_EQ(static_cast<bool>(loading->soundManager), !splash);
    auto music = engine().service<AudioService>().music();
    EXPECT_EQ(music ? music->clip->name() : "none", splash ? "none" : "LoadingTune");
  }
}

TEST_F(LoadingTest, WithoutASoundManagerLoadingProceedsSilently) {
  loadScreen(R"("nextSceneName": "Next")");
  EXPECT_FALSE(engine().findAny("Loading")->getComponent<Loading>()->soundManager);
  EXPECT_GT(framesUntilSceneChanges(), 0);
  EXPECT_FALSE(engine().service<AudioService>().music());
}

TEST_F(LoadingTest, MissingSceneStopsWithOneWarningAndKeepsTheScreen) {
  loadScreen(R"("nextSceneName": "Nowhere")");
  const std::string warning = "Loading: scene \"Nowhere\" could not be loaded";
  for (int frame = 0; frame < 2000 && !log().contains(warning); ++frame) frames(1);
  EXPECT_TRUE(log().contains(warning));
  // A few more frames show that the failed load does not take the screen away later.
  frames(5);
  EXPECT_EQ(engine().scenes().activeSceneName(), "Loading");
  EXPECT_NE(engine().find("Loading"), nullptr);
}

// The slider shows progress divided by 0.9 and capped at 1: 0.45 gives 0.5, 0.9 gives 1, and 1
// would give about 1.11 but stays at 1.
TEST(LoadingSlider, ShowsProgressAgainstTheHeldLimit) {
  struct Case {
    float progress;
    float slider;
  };
  for (Case c : {Case{0.f, 0.f}, Case{0.45f, 0.5f}, Case{0.9f, 1.f}, Case{1.f, 1.f}})
    EXPECT_FLOAT_EQ(Loading::SliderValue(c.progress), c.slider) << c.progress;
}

}  // namespace
}  // namespace sl::testing
