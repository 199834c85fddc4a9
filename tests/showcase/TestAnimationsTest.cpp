/*
 * Checks the animation bench, where a slider picks a clip and the clip's style decides which
 * weapon models are visible. Loading the bench sorts the renderers below it into nine style
 * records by name, builds the slider and texts and starts the first clip. After that the tests
 * move the slider, run a frame and read the current clip, the weapon index and the enabled
 * renderers. Models that match no style belong to no record, so they stay visible whatever is
 * chosen.
 */
#include "showcase/TestAnimations.h"

#include <gtest/gtest.h>

#include "platform/anim/AnimRegistration.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/math/Slot.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderRegistration.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRegistration.h"
#include "showcase/ShowcaseRegistration.h"
#include "testing/EngineFixture.h"

namespace sl::testing {
namespace {

// The shipped clip set: two clips per style in style order, 1H_Idle first and UN_Punch last.
constexpr int kClips = 18;
// With two clips per style, a style's first clip is at twice its index: Bow is style 2 and starts
// at 4, UN is style 8 and starts at 16.
constexpr int kBowIdle = 4;
constexpr int kUnIdle = 16;

// The names include near misses and double matches on purpose: "Elbow" and "bow" lack the capital
// B of the Bow style, and "Spear and Arrow" fits two styles. The order counts as well, because of
// two matches for 1H the later one stays.
const std::vector<std::string> kEveryModel = {
    "Broadsword02 Old", "Broadsword02", "Longsword",  "Bow",      "Arrow", "Gladius", "gladius02",      "SpacePistol",
    "SpaceRifle",       "Spear",        "Broadsword", "Shield01", "Elbow", "bow",     "Spear and Arrow"};

class TestAnimationsTest : public EngineTest {
protected:
  TestAnimationsTest() {
    registerAnimComponents();
    registerRenderComponents();
    registerUiComponents();
    registerShowcase();
  }

  void loadBench(const std::vector<std::string>& models = kEveryModel) {
    std::string children;
    for (const std::string& name : models)
      children += std::string(children.empty() ? "" : ", ") + R"({"name": ")" + name +
                  R"(", "components": [{"type": "MeshRenderer"}]})";
    loadScene(R"({"objects": [{"name": "Bench", "components": [{"type": "ClipPlayer", "clips": "TestBench"},
        {"type": "TestAnimations"}], "children": [)" +
              children + "]}]}");
    frames(1);
  }
  TestAnimations& bench() { return *engine().find("Bench")->getComponent<TestAnimations>(); }
  ClipPlayer& player() { return *engine().find("Bench")->getComponent<ClipPlayer>(); }
  // Moves the slider as a drag would and runs the frame that reads it.
  void slide(float value) {
    bench().animationSlider->setValue(value);
    frames(1);
  }
  std::vector<std::string> modelNames(int style) {
    std::vector<std::string> out;
    for (const Ref<GameObject>& model : bench().weapons[slot(style)].weaponModels) out.push_back(model->name());
    return out;
  }
  // Models are hidden by disabling their renderers, so the enabled flag is what counts. Names come
  // back in the order of the scene's children, which the expected lists rely on.
  std::vector<std::string> shownModels() {
    std::vector<std::string> out;
    for (MeshRenderer* r : engine().find("Bench")->getComponentsInChildren<MeshRenderer>())
      if (r->enabled()) out.push_back(r->gameObject().name());
    return out;
  }
  // The log keeps the line from loading too, so a test compares the count before and after a move
  // instead of expecting a fixed number.
  int switchLines() {
    int count = 0;
    for (const LogLine& line : log().lines()) count += line.text.rfind("changing weapon state for ", 0) == 0;
    return count;
  }
};

TEST_F(TestAnimationsTest, RenderersJoinStylesByTheirNames) {
  loadBench();
  struct Case {
    int style;
    const char* name;
    std::vector<std::string> models;
  };
  const std::vector<Case> cases = {
      {0, "1H", {"Broadsword02"}},  // a new record per match: only the last stays
      {1, "2H", {"Longsword"}},
      {2, "Bow", {"Bow", "Arrow", "Spear and Arrow"}},  // case-sensitive: not "Elbow", not "bow"
      {3, "Dual", {"Gladius", "gladius02"}},
      {4, "Pistol", {"SpacePistol"}},
      {5, "Rifle", {"SpaceRifle"}},
      {6, "Spear", {"Spear", "Spear and Arrow"}},
      {7, "SS", {"Broadsword", "Shield01"}},  // exact names only
      {8, "UN", {}},
  };
  // The size has to be right before the loop indexes the records, so this check stops the test
  // when it fails.
  ASSERT_EQ(bench().weapons.size(), 9u);
  for (const Case& c : cases) {
    EXPECT_EQ(bench().weapons[slot(c.style)].name, c.name);
    EXPECT_EQ(modelNames(c.style), c.models) << c.name;
  }
  EXPECT_EQ(bench().totalAnimations, kClips);
  EXPECT_EQ(bench().animationNames.front(), "1H_Idle");
  EXPECT_EQ(bench().currentAnimIndex, 0);
  EXPECT_EQ(bench().weaponIndex, 0);
  EXPECT_TRUE(log().contains("changing weapon state for 1H_Idle"));
}

// Clip 4 belongs to Bow. "Elbow" and "bow" remain in the expected list not because they match but
// because no record holds them.
TEST_F(TestAnimationsTest, AClipOfAnotherStyleShowsOnlyThatStylesModels) {
  loadBench();
  slide(kBowIdle);
  EXPECT_EQ(player().currentClip(), "Bow_Idle");
  EXPECT_TRUE(log().contains("changing weapon state for Bow_Idle"));
  EXPECT_EQ(bench().weaponIndex, 2);
  // "Broadsword02 Old" is in no record, so nothing ever hides it; "Spear and Arrow" is also a
  // spear, and the later style hides it again.
  EXPECT_EQ(shownModels(), (std::vector<std::string>{"Broadsword02 Old", "Bow", "Arrow", "Elbow", "bow"}));
  EXPECT_EQ(bench().txtAnimation->text, "Animation: Bow_Idle");
}

TEST_F(TestAnimationsTest, UnarmedClipsHideEveryModel) {
  // Each model in this list belongs to a record, so an empty result is possible; with the full
  // list the unclaimed ones would still be visible.
  loadBench({"Broadsword02", "Longsword", "Bow", "Gladius", "SpacePistol", "SpaceRifle", "Spear", "Shield01"});
  slide(kUnIdle);
  EXPECT_EQ(bench().weaponIndex, 8);
  EXPECT_TRUE(shownModels().empty());
}

TEST_F(TestAnimationsTest, TheSlidersRightEndIsTheLastClip) {
  loadBench();
  // The slider reaches 18 while the last index is 17. The bench limits the index and writes 17
  // back to the slider, so handle and clip agree again.
  slide(kClips);
  EXPECT_EQ(bench().currentAnimIndex, kClips - 1);
  EXPECT_EQ(player().currentClip(), "UN_Punch");
  EXPECT_FLOAT_EQ(bench().animationSlider->value(), kClips - 1);
}

TEST_F(TestAnimationsTest, ASliderBetweenClipsPicksTheOneBelow) {
  loadBench();
  // 4.9 gives clip 4: the fraction is dropped and not rounded up to 5.
  slide(kBowIdle + 0.9f);
  EXPECT_EQ(bench().currentAnimIndex, kBowIdle);
}

TEST_F(TestAnimationsTest, AnotherClipOfTheSameStyleSwitchesNothing) {
  loadBench();
  slide(kBowIdle);
  const int lines = switchLines();
  // Clips 4 and 5 are both Bow clips, so the clip changes while the weapon index and the number of
  // switch lines stay the same.
  slide(kBowIdle + 1);
  EXPECT_EQ(player().currentClip(), "Bow_Shoot");
  EXPECT_EQ(switchLines(), lines);
  EXPECT_EQ(bench().weaponIndex, 2);
}

TEST_F(TestAnimationsTest, AStyleWithoutModelsWarnsOnceAndTheBenchStillRuns) {
  std::vector<std::string> models = kEveryModel;
  // Both names containing "Spear" go, since "Spear and Arrow" alone would still fill the style's
  // record.
  std::erase_if(models, [](const std::string& name) { return name.find("Spear") != std::string::npos; });
  loadBench(models);
  std::vector<std::string> warnings;
  for (const LogLine& line : log().lines())
    if (line.level == LogLevel::Warning) warnings.push_back(line.text);
  // Comparing the whole list also proves that nothing else warned: UN has no models either, but
  // that is normal for it.
  EXPECT_EQ(warnings, std::vector<std::string>{"TestAnimations on \"Bench\": no weapon model for style \"Spear\" "
                                               "(a renderer containing \"Spear\"); its clips show no weapon"});
  slide(12);  // Spear_Idle
  // Without models of its own the Spear style falls back to index 8, the unarmed record. The
  // models in the other records are hidden and the three unclaimed ones remain.
  EXPECT_EQ(bench().weaponIndex, 8);
  EXPECT_EQ(shownModels(), (std::vector<std::string>{"Broadsword02 Old", "Elbow", "bow"}));
  // Moving on to a style that has models leaves the fallback again.
  slide(kBowIdle);
  EXPECT_EQ(bench().weaponIndex, 2);
}

TEST_F(TestAnimationsTest, TheScreenIsLaidOutInPixelsFromTheTopLeft) {
  loadBench();
  const glm::vec2 screen{1600.f, 900.f};
  struct Case {
    const char* name;
    ScreenRect rect;  // from the bottom-left, y up
  };
  // Distances from the top are turned into y values from the bottom. The slider lies 60 to 80
  // pixels below the top of a 900-pixel screen, so it spans y 820 to 840.
  for (Case c : {Case{"animationSlider", {{10, 900 - 80}, {910, 900 - 60}}},
                 Case{"txtAnimation", {{400, 900 - 100}, {1400, 900 - 80}}},
                 Case{"txtHelp", {{10, 900 - 100}, {1010, 900 - 80}}}}) {
    EXPECT_EQ(RectTransform::screenRect(*engine().findAny(c.name), screen), c.rect) << c.name;
  }
  EXPECT_EQ(bench().txtHelp->text, "use this slider to change the current animation");
  EXPECT_FLOAT_EQ(bench().animationSlider->maxValue, kClips);
}

}  // namespace
}  // namespace sl::testing
