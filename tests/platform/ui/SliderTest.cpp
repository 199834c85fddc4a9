/*
 * Checks how a slider limits, rounds and reports its value. The first tests use a bare Slider
 * without an engine; the later ones load it from a scene, where bound calls land in a Recorder and
 * the console can read or set the value. Throughout, a value is fitted to the range first, and
 * listeners hear only of a real change.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/Slider.h"

namespace sl::testing {
namespace {

// `set` is what the caller asks for, `expected` what the slider then reads under the given range
// and rounding.
struct ValueCase {
  const char* name;
  float min, max;
  bool whole;
  float set;
  float expected;
};

class SliderValueTest : public ::testing::TestWithParam<ValueCase> {};

TEST_P(SliderValueTest, ClampsAndRounds) {
  const ValueCase& c = GetParam();
  Slider slider;
  // The slider's settings are in place before the value is set, as a scene would have them.
  slider.minValue = c.min;
  slider.maxValue = c.max;
  slider.wholeNumbers = c.whole;
  slider.setValueWithoutNotify(c.set);
  EXPECT_FLOAT_EQ(slider.value(), c.expected);
}

// The edge rows: 7.8 would round to 8 but must end at the maximum of 7; a range of 10 to 0 still
// holds 12 down to 10; and NaN, which fails every comparison, must come out as the low end.
INSTANTIATE_TEST_SUITE_P(Values, SliderValueTest,
                         ::testing::Values(ValueCase{"InsideTheRange", 0, 1, false, 0.45f, 0.45f},
                                           ValueCase{"BelowTheMinimum", 30, 100, false, 5, 30},
                                           ValueCase{"AboveTheMaximum", 30, 100, false, 250, 100},
                                           ValueCase{"WholeRoundsDown", 0, 10, true, 3.4f, 3},
                                           ValueCase{"WholeRoundsHalfUp", 0, 10, true, 3.5f, 4},
                                           ValueCase{"WholeRoundsNegatives", -10, 10, true, -2.6f, -3},
                                           ValueCase{"WholeClampsToTheEnd", 0, 7, true, 7.8f, 7},
                                           ValueCase{"WholeStaysInsideFractionalEnds", 0.5f, 3.5f, true, 3.4f, 3},
                                           ValueCase{"ReversedRangeStillClamps", 10, 0, false, 12, 10},
                                           ValueCase{"NotANumberGoesToTheLowEnd", 2, 5, false, NAN, 2}),
                         [](const ::testing::TestParamInfo<ValueCase>& row) { return row.param.name; });

TEST(SliderTest, ValueFollowsARangeChangedLater) {
  Slider slider;
  slider.maxValue = 100;
  slider.setValueWithoutNotify(80);
  // Only the maximum changes, with no new call to set the value, yet 80 must now read as 60, which
  // is the full end of the range.
  slider.maxValue = 60;
  EXPECT_FLOAT_EQ(slider.value(), 60);
  EXPECT_FLOAT_EQ(slider.normalizedValue(), 1);
}

TEST(SliderTest, ListenersRunOnlyWhenTheValueChanges) {
  Slider slider;
  slider.maxValue = 10;
  slider.wholeNumbers = true;
  std::vector<float> seen;
  slider.onValueChanged.addListener([&](float v) { seen.push_back(v); });
  slider.setValue(4.2f);  // 4
  slider.setValue(3.8f);  // 4 again: no change
  slider.setValue(25);    // 10
  slider.setValue(11);    // still 10
  // Half of the range 0 to 10 is 5, and setting by fraction notifies just as setValue does.
  slider.setNormalizedValue(0.5f);
  EXPECT_EQ(seen, (std::vector<float>{4, 10, 5}));
}

class SliderSceneTest : public UiTest {};

TEST_F(SliderSceneTest, BoundCallsGetTheNewValueOrTheirOwnArgument) {
  loadScene(R"({"objects": [
    {"name": "Zoom", "components": [{"type": "Slider", "minValue": 20, "maxValue": 100, "value": 100,
      "onValueChanged": [{"target": "rec", "component": "Recorder", "op": "Level"},
                         {"target": "rec", "component": "Recorder", "op": "Star"},
                         {"target": "rec", "component": "Recorder", "op": "Star", "arg": 1}]}]},
    {"name": "Recorder", "id": "rec", "components": [{"type": "Recorder"}]}]})");
  Slider& slider = get<Slider>("Zoom");
  EXPECT_FLOAT_EQ(slider.value(), 100);
  slider.setValue(42.5f);
  // A call without "arg" gets the slider's value: Level takes 42.5 as it is, Star takes an int and
  // gets 43. With "arg" it gets 1 whatever the value. Exactly three entries also show that loading
  // the value 100 called nothing.
  EXPECT_EQ(get<Recorder>("Recorder").calls, (std::vector<std::string>{"Level(42.5)", "Star(43)", "Star(1)"}));
}

TEST_F(SliderSceneTest, AValueFromTheFileIsClampedWithoutNotifying) {
  loadScene(R"({"objects": [
    {"name": "Zoom", "components": [{"type": "Slider", "minValue": 0, "maxValue": 5, "wholeNumbers": true, "value": 9,
      "onValueChanged": [{"target": "rec", "component": "Recorder", "op": "Ping"}]}]},
    {"name": "Recorder", "id": "rec", "components": [{"type": "Recorder"}]}]})");
  // 9 is cut to the maximum of 5 while loading, and the empty call list below shows that this
  // correction is not reported as a change.
  EXPECT_FLOAT_EQ(get<Slider>("Zoom").value(), 5);
  run("print Zoom");
  EXPECT_NE(output().find("slider=5 range=0..5"), std::string::npos) << output();
  EXPECT_TRUE(get<Recorder>("Recorder").calls.empty());
}

TEST_F(SliderSceneTest, TheConsoleSetsTheValueThroughItsOperation) {
  loadScene(R"({"objects": [{"name": "Zoom", "components": [{"type": "Slider", "maxValue": 100}]}]})");
  std::vector<float> seen;
  get<Slider>("Zoom").onValueChanged.addListener([&](float v) { seen.push_back(v); });
  // The operation goes the same way as a change in code: 150 is limited to 100, and the listener
  // hears the limited value once.
  run("call Zoom Slider SetValue 150");
  EXPECT_EQ(seen, (std::vector<float>{100}));
}

}  // namespace
}  // namespace sl::testing
