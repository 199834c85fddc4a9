/*
 * Checks the FPS counter, which counts frames over an interval and writes the total to a Text on
 * the same object, and the setting that shows or hides it. Most tests load the counter, run one
 * frame for its start and then step whole intervals at 60 steps a second. The target frame rate,
 * the time scale and the Prefs store are set through static calls, so tests and fixtures put them
 * back.
 */
#include "showcase/FPS.h"

#include <gtest/gtest.h>

#include "core/GlobalValue.h"
#include "platform/engine/Application.h"
#include "platform/engine/Time.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRegistration.h"
#include "showcase/ShowcaseRegistration.h"
#include "testing/EngineFixture.h"

namespace sl::testing {
namespace {

const glm::vec4 kRed{1, 0, 0, 1};
const glm::vec4 kYellow{1, 1, 0, 1};
const glm::vec4 kGreen{0, 1, 0, 1};

class FPSTest : public EngineTest {
protected:
  FPSTest() {
    registerUiComponents();
    registerShowcase();
  }
  // Starting a counter changes the target frame rate for the whole process, so it is set back to 0
  // before another test runs.
  ~FPSTest() override { Application::setTargetFrameRate(0); }

  // Extra fields follow the "type" entry, so here the text must begin with a comma.
  void loadCounter(const std::string& fields = "") {
    loadScene(R"({"objects": [{"name": "FPS", "components": [{"type": "Text"}, {"type": "FPS")" + fields + "}]}]}");
  }
  FPS& counter() { return *engine().find("FPS")->getComponent<FPS>(); }
  Text& label() { return *engine().find("FPS")->getComponent<Text>(); }
};

TEST_F(FPSTest, ColourFollowsTheFramesOfTheInterval) {
  struct Case {
    int frames;
    glm::vec4 color;
  };
  loadCounter();
  frames(1);
  // The cases sit on both sides of each limit: 29 is red and 30 yellow, 50 yellow and 51 green.
  // Calling UpdateFPS directly avoids waiting for an interval, and each call must also reset the
  // count to 0.
  for (Case c : {Case{0, kRed}, Case{29, kRed}, Case{30, kYellow}, Case{50, kYellow}, Case{51, kGreen}}) {
    counter().frames = c.frames;
    counter().UpdateFPS();
    EXPECT_EQ(label().text, "FPS: " + std::to_string(c.frames));
    EXPECT_EQ(label().color, c.color) << c.frames;
    EXPECT_EQ(counter().frames, 0);
  }
}

TEST_F(FPSTest, StartingLiftsTheFrameRateCap) {
  Application::setTargetFrameRate(60);
  loadCounter();
  frames(1);
  EXPECT_EQ(Application::targetFrameRate(), 1000);
}

TEST_F(FPSTest, EachIntervalShowsItsOwnFrames) {
  for (float interval : {1.f, 0.5f}) {
    SCOPED_TRACE(interval);
    loadCounter(R"(, "UpdateInterval": )" + std::to_string(interval));
    // The label shows the plain count of the interval and isn't scaled to a second: 1 s gives 60
    // and 0.5 s gives 30. The text stays empty until the last frame of the first interval.
    const int perInterval = static_cast<int>(interval * 60);
    frames(1);  // the start
    frames(perInterval - 1);
    EXPECT_EQ(label().text, "");
    frames(1);
    EXPECT_NE(label().text, "");
    frames(perInterval);
    EXPECT_EQ(label().text, "FPS: " + std::to_string(perInterval));
  }
}

// In a window the game steps at its fixed rate and draws as often as it can: the counter shows
// the pictures, not the steps.
TEST_F(FPSTest, AWindowsPicturesCountRatherThanItsSteps) {
  loadCounter();
  engine().setCountsShownFrames(true);
  frames(1);  // the start
  for (int step = 1; step < 60; ++step) {
    // The 59 steps in this loop add 118 pictures. A counter of steps would end near 60, so the two
    // ways of counting can't be confused.
    engine().clock().framesShown += 2;  // a display drawing twice a step
    frames(1);
  }
  frames(1);
  EXPECT_EQ(label().text, "FPS: 119");
  engine().setCountsShownFrames(false);
}

// A pause window freezes game time; the counter goes on measuring the frames drawn.
TEST_F(FPSTest, KeepsCountingWhileTheGameIsFrozen) {
  loadCounter(R"(, "UpdateInterval": 0.5)");
  Time::setTimeScale(0.f);
  // One frame for the start and two intervals of 30. Measured in game time, which stands still
  // here, no interval would ever end and the label would stay empty.
  frames(61);
  EXPECT_EQ(label().text, "FPS: 30");
  Time::setTimeScale(1.f);
  frames(30);
  EXPECT_EQ(label().text, "FPS: 30");
}

class FPSSettingTest : public FPSTest {
protected:
  FPSSettingTest() {
    store_ = KeyValueStore::open(folder_.path() / "prefs.sqlite3");
    Prefs::use(store_.get());
  }
  // The destructor's body runs before the members are destroyed, so Prefs lets go of the store
  // while it still exists.
  ~FPSSettingTest() override { Prefs::use(nullptr); }

  // The order of these members matters: they are destroyed in reverse, so the store closes before
  // its folder is removed.
  TempFolder folder_;
  std::unique_ptr<KeyValueStore> store_;
};

TEST_F(FPSSettingTest, TheCounterShowsOnlyWhenTheSettingIsOn) {
  for (int setting : {0, 1, 2}) {
    SCOPED_TRACE(setting);
    // The setting is stored before the scene loads, so the component finds it at its start. Of the
    // three values only 1 shows the counter; 2 hides it just as 0 does.
    GlobalValue::SetShowFPS(setting);
    loadScene(R"({"objects": [{"name": "Hud", "components": [{"type": "FPSSetting", "fpsCounter": "fps"}]},
        {"id": "fps", "name": "FPS", "components": [{"type": "Text"}, {"type": "FPS"}]}]})");
    frames(1);
    EXPECT_EQ(engine().findAny("FPS")->activeInHierarchy(), setting == 1);
  }
}

}  // namespace
}  // namespace sl::testing
