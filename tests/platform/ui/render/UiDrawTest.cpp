#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "UiDrawFixture.h"
#include "platform/engine/Console.h"
#include "platform/input/InputService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiImage.h"

namespace sl::testing {
namespace {

// A canvas designed for 320 x 240, drawn on the 160 x 120 window at half scale, holding `widgets`.
std::string canvasScene(const std::string& widgets) {
  return R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [320, 240]}],
             "children": [)" +
         widgets + "]}]}";
}

// At half scale this button covers x 20-80 and y 30-70 from the bottom-left: rows 50-90 of the picture.
constexpr const char* kRedButton = R"({"name": "Btn", "components": [
  {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
   "anchoredPosition": [40, 60], "sizeDelta": [120, 80]},
  {"type": "UiImage", "color": [1, 0, 0, 1]}, {"type": "Button"}]})";

TEST_F(UiDrawTest, AButtonDrawsInsideItsAnchoredRectangle) {
  loadScene(canvasScene(kRedButton));
  draw();
  for (glm::ivec2 inside :
       {glm::ivec2(21, 51), glm::ivec2(78, 51), glm::ivec2(21, 88), glm::ivec2(78, 88), glm::ivec2(50, 70)})
    EXPECT_TRUE(near(pixel(inside.x, inside.y), kRed)) << "at " << inside.x << ", " << inside.y;
  for (glm::ivec2 outside :
       {glm::ivec2(18, 70), glm::ivec2(82, 70), glm::ivec2(50, 48), glm::ivec2(50, 92), glm::ivec2(120, 20)})
    EXPECT_TRUE(near(pixel(outside.x, outside.y), kBlack)) << "at " << outside.x << ", " << outside.y;
}

bool allBlack(const Image& image) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != kBlack) return false;
  return true;
}

TEST_F(UiDrawTest, ADisabledCanvasDrawsNothing) {
  loadScene(canvasScene(std::string(R"({"name": "Panel", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-20, -20]},
      {"type": "UiImage", "color": [0.2, 0.3, 0.9, 1]}]},
    {"name": "Title", "components": [{"type": "Text", "text": "Paused", "fontSize": 60}]},
    {"name": "Volume", "components": [{"type": "RectTransform", "sizeDelta": [200, 30]}, {"type": "Slider"}]},
    {"name": "Inner", "components": [{"type": "Canvas"}], "children": [{"name": "Plain", "components": [{"type": "Button"}]}]},
    )") + kRedButton));
  draw();
  ASSERT_FALSE(allBlack(frame()));
  Console::resolve(engine(), "Canvas").getComponent<Canvas>()->setEnabled(false);
  draw();
  EXPECT_TRUE(allBlack(frame()));
}

// Hovered, a button lights up and gets a light rim; pressed, it darkens and sinks inside the rim.
TEST_F(UiDrawTest, AButtonHighlightsUnderThePointerAndDarkensWhilePressed) {
  loadScene(canvasScene(R"({"name": "Btn", "components": [
    {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
     "anchoredPosition": [40, 60], "sizeDelta": [120, 80]},
    {"type": "UiImage", "color": [0.5, 0, 0, 1]}, {"type": "Button"}]})"));
  InputService& input = engine().service<InputService>();
  auto centre = [&] { return pixel(50, 70); };
  auto edge = [&] { return pixel(21, 70); };
  draw();
  EXPECT_TRUE(near(centre(), {128, 0, 0, 255}));
  EXPECT_TRUE(near(edge(), {128, 0, 0, 255}));
  input.setPointer({50, 50});  // the button's centre, from the bottom-left
  draw();
  EXPECT_TRUE(near(centre(), {150, 0, 0, 255}));
  EXPECT_GT(int(edge().g), 80);  // the rim, over the red face
  input.setMouseButton(0, true);
  draw();
  EXPECT_TRUE(near(centre(), {89, 0, 0, 255}));
  EXPECT_TRUE(near(pixel(20, 70), kBlack));  // sunk inside its rectangle
  input.setMouseButton(0, false);
  input.setPointer({140, 110});
  Console::resolve(engine(), "Btn").getComponent<Button>()->interactable = false;
  draw();
  // The disabled tint is 0.6 at half alpha, over black.
  EXPECT_TRUE(near(centre(), {38, 0, 0, 255}));
  EXPECT_TRUE(near(edge(), {38, 0, 0, 255}));
  // Hiding the image hides the button's face.
  Console::resolve(engine(), "Btn").getComponent<UiImage>()->setEnabled(false);
  draw();
  EXPECT_TRUE(near(centre(), kBlack));
}

// A window opened over another shades the screen once, not twice.
TEST_F(UiDrawTest, OnlyTheTopmostScreenDimDraws) {
  const char* dim = R"({"name": "Dim", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
      {"type": "UiImage", "color": [0, 0, 0, 0.5], "dimsScreen": true}]})";
  loadScene(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [320, 240]}],
      "children": [{"name": "Ground", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"type": "UiImage", "color": [1, 1, 1, 1]}]}]},
    {"name": "First", "components": [{"type": "Canvas", "referenceResolution": [320, 240], "sortOrder": 1}],
     "children": [)" +
            std::string(dim) + R"(]},
    {"name": "Second", "components": [{"type": "Canvas", "referenceResolution": [320, 240], "sortOrder": 2}],
     "children": [)" +
            dim + "]}]}");
  draw();
  EXPECT_TRUE(near(pixel(80, 60), {128, 128, 128, 255}));
  Console::resolve(engine(), "Second").setActive(false);
  draw();
  EXPECT_TRUE(near(pixel(80, 60), {128, 128, 128, 255}));  // the one left draws
}

// The bounding box of the label's green pixels.
struct Box {
  glm::ivec2 min{10000}, max{-1};
  bool empty() const { return max.x < 0; }
};
Box greenBox(const Image& image) {
  Box box;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (glm::u8vec4 p = image.pixel(x, y); p.g > 128 && p.r < 60) {
        box.min = glm::min(box.min, glm::ivec2(x, y));
        box.max = glm::max(box.max, glm::ivec2(x, y));
      }
  return box;
}

struct AlignCase {
  const char* alignment;
  // Where the text's centre must lie, as fractions of the picture from the top-left.
  glm::vec2 low, high;
};

class TextDrawTest : public UiDrawTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(TextDrawTest, DrawsInItsColourWhereItsAlignmentPutsIt) {
  loadScene(canvasScene(std::string(R"({"name": "Label", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-20, -20]},
      {"type": "Text", "text": "Hi\nHi", "fontSize": 40, "color": [0, 1, 0, 1], "alignment": ")") +
                        GetParam().alignment + "\"}]}"));
  draw();
  const Box box = greenBox(frame());
  ASSERT_FALSE(box.empty());
  // Inside the rectangle (5 pixels in from each edge at this scale).
  EXPECT_GE(box.min.x, 5);
  EXPECT_GE(box.min.y, 5);
  EXPECT_LE(box.max.x, kWidth - 5);
  EXPECT_LE(box.max.y, kHeight - 5);
  // Two lines of 20 pixels; the text is narrower than the box, so alignment shows.
  EXPECT_GE(box.max.y - box.min.y, 25);
  const glm::vec2 centre = glm::vec2(box.min + box.max) * 0.5f / glm::vec2(kWidth, kHeight);
  EXPECT_GE(centre.x, GetParam().low.x);
  EXPECT_GE(centre.y, GetParam().low.y);
  EXPECT_LE(centre.x, GetParam().high.x);
  EXPECT_LE(centre.y, GetParam().high.y);
}

INSTANTIATE_TEST_SUITE_P(Alignments, TextDrawTest,
                         ::testing::Values(AlignCase{"UpperLeft", {0.f, 0.f}, {0.3f, 0.35f}},
                                           AlignCase{"MiddleCenter", {0.4f, 0.4f}, {0.6f, 0.6f}},
                                           AlignCase{"LowerRight", {0.7f, 0.65f}, {1.f, 1.f}}),
                         [](const ::testing::TestParamInfo<AlignCase>& row) { return row.param.alignment; });

TEST_F(UiDrawTest, TheScopeOverlayMasksAllButItsRoundWindow) {
  loadScene(canvasScene(R"({"name": "Scope", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
      {"type": "UiImage", "sprite": "Scope", "preserveAspect": true}]})"));
  draw({1.f, 1.f, 1.f, 1.f});
  const glm::u8vec4 white{255, 255, 255, 255};
  // The picture is a centred 120 x 120 square: bands beside it, mask in its corners.
  EXPECT_TRUE(near(pixel(5, 60), kBlack));
  EXPECT_TRUE(near(pixel(154, 60), kBlack));
  EXPECT_TRUE(near(pixel(25, 5), kBlack));
  // Clear glass between the crosshair's arms.
  EXPECT_TRUE(near(pixel(95, 45), white, 8));
  EXPECT_TRUE(near(pixel(65, 75), white, 8));
  // A thick post of the reticle on the horizontal line, left of the centre.
  EXPECT_LT(pixel(35, 60).r, 100);
}

TEST_F(UiDrawTest, SpritesComeFromTheContentFolderUpTheRightWayAndTinted) {
  // Top half white, bottom half black.
  Image flag(4, 4, {0, 0, 0, 255});
  for (int x = 0; x < 4; ++x)
    for (int y = 0; y < 2; ++y) flag.setPixel(x, y, {255, 255, 255, 255});
  std::filesystem::create_directories(content_.path() / "sprites");
  flag.savePng(content_.path() / "sprites" / "Flag.png");
  loadScene(canvasScene(R"({"name": "Img", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
      {"type": "UiImage", "sprite": "Flag", "color": [1, 1, 0, 1]}]},
    {"name": "Missing", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [20, 20]},
      {"type": "UiImage", "sprite": "NoSuchSprite", "color": [0, 0, 1, 1]}]})"));
  draw();
  EXPECT_TRUE(near(pixel(80, 20), {255, 255, 0, 255}));
  EXPECT_TRUE(near(pixel(80, 100), kBlack));
  // A sprite that cannot be read shows as its plain colour, after one warning.
  EXPECT_TRUE(near(pixel(5, 115), {0, 0, 255, 255}));
  draw();
  int warnings = 0;
  for (const LogLine& line : log().lines()) warnings += line.text.find("Sprite \"NoSuchSprite\"") != std::string::npos;
  EXPECT_EQ(warnings, 1);
}

TEST_F(UiDrawTest, ASliderFillsItsTrackUpToItsValue) {
  loadScene(canvasScene(R"({"name": "Zoom", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [1, 0.5], "sizeDelta": [-40, 40]},
      {"type": "Slider", "minValue": 20, "maxValue": 100, "value": 60,
       "backgroundColor": [0, 0, 1, 1], "fillColor": [0, 1, 0, 1]}]})"));
  draw();
  // The track runs over x 10-150; the value is half-way, at x 80.
  EXPECT_TRUE(near(pixel(40, 60), {0, 255, 0, 255}));
  EXPECT_TRUE(near(pixel(125, 60), {0, 0, 255, 255}));
  Console::resolve(engine(), "Zoom").getComponent<Slider>()->setValue(100);
  draw();
  EXPECT_TRUE(near(pixel(125, 60), {0, 255, 0, 255}));
}

}  // namespace
}  // namespace sl::testing
