/*
 * These tests load a canvas with one or more widgets from JSON and ask RectTransform::screenRect
 * for the rectangle a widget covers on a screen of a given size. That size is passed to the call,
 * so the tests need no window of that size. The table covers canvas scaling, anchors, margins and
 * shrinking to fit; the two tests after it cover the text scale and nested parents. The expected
 * numbers follow from scaling sizes and offsets first and then placing them from the anchors.
 */
#include <cmath>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiService.h"

namespace sl {
// gtest finds this through the argument's namespace, so it must stay in sl beside ScreenRect.
// Failures then print a rectangle as "(10, 10)-(110, 60)".
inline void PrintTo(const ScreenRect& r, std::ostream* out) {
  *out << "(" << r.min.x << ", " << r.min.y << ")-(" << r.max.x << ", " << r.max.y << ")";
}
}  // namespace sl

namespace sl::testing {
namespace {

// rect is pasted into the JSON as bare fields without braces. expected gives the lower and upper
// corners in screen units, after scaling.
struct LayoutCase {
  const char* name;
  glm::vec2 screen;
  float match;       // below 0: fit the reference inside the screen
  const char* rect;  // the widget's RectTransform fields
  ScreenRect expected;
};

class LayoutTest : public UiTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(LayoutTest, PlacesTheWidgetAgainstTheReferenceResolution) {
  const LayoutCase& c = GetParam();
  // A negative match never reaches the scene; it only selects fitReference. The first branch is
  // wrapped in std::string so that both sides of the conditional have the same type.
  loadScene(std::string(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas",
      "referenceResolution": [1280, 720], )") +
            (c.match < 0.f ? std::string(R"("fitReference": true)")
                           : R"("fitReference": false, "matchWidthOrHeight": )" + std::to_string(c.match)) +
            R"(}],
      "children": [{"name": "W", "components": [{"type": "RectTransform", )" +
            c.rect + "}]}]}]}");
  const ScreenRect rect = RectTransform::screenRect(object("W"), c.screen);
  // Compared with a tolerance because some rows scale by 1/1.8 or by the root of 2, which floats
  // cannot hold exactly.
  EXPECT_NEAR(rect.min.x, c.expected.min.x, 1e-3);
  EXPECT_NEAR(rect.min.y, c.expected.min.y, 1e-3);
  EXPECT_NEAR(rect.max.x, c.expected.max.x, 1e-3);
  EXPECT_NEAR(rect.max.y, c.expected.max.y, 1e-3);
}

// The scale for a 2560 x 720 screen at match 0.5: the ratios to the reference are 2 and 1, and the
// blend is their geometric mean. A plain average would give 1.5 and a wider rectangle.
const float kRoot2 = std::sqrt(2.f);

// At {640, 720} the width ratio is 0.5 and the height ratio 1. Match 0 makes the 200 x 80 widget
// 100 x 40 around (320, 360), and match 1 keeps its size; 3 gives the same as 1. Fitting takes the
// smaller ratio: on 1600 x 400 that is 400/720, or 1/1.8. Shrinking limits each axis on its own,
// so 1400 x 800 becomes 1260 x 700 inside a margin of 10. A panel reaching from 440 to 1440 is
// moved left by 170 to end at 1270, with its width kept.
INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutTest,
    ::testing::Values(
        LayoutCase{"CentredAtTheReference", {1280, 720}, 0.5f, R"("sizeDelta": [200, 80])", {{540, 320}, {740, 400}}},
        LayoutCase{
            "CentredAtTwiceTheReference", {2560, 1440}, 0.5f, R"("sizeDelta": [200, 80])", {{1080, 640}, {1480, 800}}},
        LayoutCase{"StretchedWithMargins",
                   {1280, 720},
                   0.5f,
                   R"("anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-40, -40])",
                   {{20, 20}, {1260, 700}}},
        LayoutCase{"StretchedMarginsScale",
                   {640, 360},
                   0.5f,
                   R"("anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-40, -40])",
                   {{10, 10}, {630, 350}}},
        LayoutCase{"PinnedToTheTopRight",
                   {1280, 720},
                   0.5f,
                   R"("anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "anchoredPosition": [-10, -10],
                      "sizeDelta": [100, 50])",
                   {{1170, 660}, {1270, 710}}},
        LayoutCase{"PinnedToTheBottomLeftOfAWiderScreen",
                   {1920, 720},
                   1.f,
                   R"("anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "anchoredPosition": [10, 10],
                      "sizeDelta": [100, 50])",
                   {{10, 10}, {110, 60}}},
        LayoutCase{"FollowingTheWidth", {640, 720}, 0.f, R"("sizeDelta": [200, 80])", {{270, 340}, {370, 380}}},
        LayoutCase{"FollowingTheHeight", {640, 720}, 1.f, R"("sizeDelta": [200, 80])", {{220, 320}, {420, 400}}},
        LayoutCase{
            "MatchPastTheEndStopsAtTheHeight", {640, 720}, 3.f, R"("sizeDelta": [200, 80])", {{220, 320}, {420, 400}}},
        // Fitting: a wide screen follows the height, a tall one the width, so the reference fits.
        LayoutCase{"FitOnAWideScreenFollowsTheHeight",
                   {1600, 400},
                   -1.f,
                   R"("sizeDelta": [200, 80])",
                   {{800 - 100 / 1.8f, 200 - 40 / 1.8f}, {800 + 100 / 1.8f, 200 + 40 / 1.8f}}},
        LayoutCase{"FitOnATallScreenFollowsTheWidth",
                   {640, 900},
                   -1.f,
                   R"("anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "anchoredPosition": [-20, -20],
                      "sizeDelta": [200, 80])",
                   {{530, 850}, {630, 890}}},
        // A panel larger than its screen, or pushed past its edge, stays whole within the margin.
        LayoutCase{"ShrinkToFitHoldsAPanelTooLarge",
                   {1280, 720},
                   -1.f,
                   R"("sizeDelta": [1400, 800], "shrinkToFit": true, "fitMargin": 10)",
                   {{10, 10}, {1270, 710}}},
        LayoutCase{"ShrinkToFitMovesAPanelPastTheEdgeIn",
                   {1280, 720},
                   -1.f,
                   R"("anchoredPosition": [300, 0], "sizeDelta": [1000, 200], "shrinkToFit": true, "fitMargin": 10)",
                   {{270, 260}, {1270, 460}}},
        LayoutCase{"ShrinkToFitLeavesAPanelThatFits",
                   {1280, 720},
                   -1.f,
                   R"("sizeDelta": [1000, 600], "shrinkToFit": true, "fitMargin": 10)",
                   {{140, 60}, {1140, 660}}},
        LayoutCase{"BlendingWidthAndHeight",
                   {2560, 720},
                   0.5f,
                   R"("sizeDelta": [100, 100])",
                   {{1280 - 50 * kRoot2, 360 - 50 * kRoot2}, {1280 + 50 * kRoot2, 360 + 50 * kRoot2}}}),
    [](const ::testing::TestParamInfo<LayoutCase>& row) { return row.param.name; });

TEST_F(UiTest, TheTextScaleGrowsWidgetsAndTheirDistanceFromTheirAnchors) {
  loadScene(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Corner", "components": [{"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1],
      "pivot": [1, 1], "anchoredPosition": [-10, -10], "sizeDelta": [100, 50]}]}]}]})");
  engine().service<UiService>().setTextScale(1.5f);
  // Size and offset both grow by 1.5: 100 x 50 becomes 150 x 75 and the gap of 10 becomes 15, so
  // the right edge is 1280 - 15 = 1265 and the left 1115. On the doubled screen the two scales
  // multiply to 3.
  EXPECT_EQ(RectTransform::screenRect(object("Corner"), {1280, 720}), (ScreenRect{{1115, 630}, {1265, 705}}));
  EXPECT_EQ(RectTransform::screenRect(object("Corner"), {2560, 1440}), (ScreenRect{{2230, 1260}, {2530, 1410}}));
  engine().service<UiService>().setTextScale(-2.f);
  EXPECT_EQ(RectTransform::screenRect(object("Corner"), {1280, 720}), (ScreenRect{{1170, 660}, {1270, 710}}))
      << "a scale below 0 reads 1";
}

TEST_F(UiTest, ChildrenLayOutInsideTheirParentsRectangle) {
  loadScene(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "BottomHalf", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0.5],
      "sizeDelta": [0, 0]}], "children": [
      {"name": "Plain"},
      {"name": "Label", "components": [{"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1],
        "pivot": [0.5, 1], "sizeDelta": [300, 40]}]}]}]}]})");
  const glm::vec2 screen(2560, 1440);
  // Plain has no RectTransform and takes its parent's whole rectangle, here the half from 0 to
  // 720.
  EXPECT_EQ(RectTransform::screenRect(object("Plain"), screen), (ScreenRect{{0, 0}, {2560, 720}}));
  // The anchor is the middle of the parent's upper edge, (1280, 720), not the screen's. At scale 2
  // the label is 600 x 80 and, with its pivot on that edge, extends down to 640.
  EXPECT_EQ(RectTransform::screenRect(object("Label"), screen), (ScreenRect{{980, 640}, {1580, 720}}));
}

}  // namespace
}  // namespace sl::testing
