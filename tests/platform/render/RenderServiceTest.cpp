/*
 * Checks rendering from scene JSON through to pixels: cameras and their order, render scale,
 * materials, content errors and frame statistics. A test loads a scene, may change its components
 * in place, calls drawFrame and reads pixels of the picture just drawn. Cameras with different
 * clear colours stand in for whole scenes in several tests, since the colour at a pixel then tells
 * which camera drew there last.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "RenderFixture.h"
#include "SceneRenderFixture.h"
#include "platform/engine/ContentError.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderService.h"

namespace sl::testing {
namespace {

using RenderServiceTest = SceneRenderTest;

// Builds the JSON of an object with a camera that clears to one colour. The extra text goes in
// between the name and the components, so it must bring its own trailing comma.
std::string camera(const std::string& name, float depth, const std::string& color, const std::string& extra = "") {
  return R"({"name": ")" + name + R"(", )" + extra + R"("components": [{"type": "Camera", "depth": )" +
         std::to_string(depth) + R"(, "clearMode": "Color", "clearColor": )" + color + "}]}";
}

TEST_F(RenderServiceTest, RedBoxFromASceneFileMakesTheCentrePixelRed) {
  loadScene(R"({"objects": [
    {"name": "Eye", "components": [{"type": "Camera", "clearMode": "Color", "clearColor": [0, 0, 0]}]},
    {"name": "Box", "position": [0, 0, 3], "components": [
      {"type": "MeshRenderer", "mesh": "Box", "material": {"shader": "Unlit", "color": [1, 0, 0]}}]}]})");
  drawFrame();
  EXPECT_TRUE(near(centre(), kRed));
}

TEST_F(RenderServiceTest, CameraOfHigherDepthDrawsOverOneOfLowerDepth) {
  struct Case {
    float redDepth, greenDepth;
    bool redListedFirst;
    glm::u8vec4 expected;
  };
  // Both listing orders appear for the same depths, so a renderer that followed the order in the
  // file would fail one of the first two. The last row has a negative depth, which sorts below the
  // positive one.
  const Case cases[] = {{0, 1, true, kGreen}, {0, 1, false, kGreen}, {1, 0, true, kRed}, {5, -5, false, kRed}};
  for (const Case& c : cases) {
    const std::string red = camera("Red", c.redDepth, "[1, 0, 0]");
    const std::string green = camera("Green", c.greenDepth, "[0, 1, 0]");
    loadScene(R"({"objects": [)" + (c.redListedFirst ? red + "," + green : green + "," + red) + "]}");
    drawFrame();
    EXPECT_TRUE(near(centre(), c.expected)) << "red depth " << c.redDepth << ", green depth " << c.greenDepth;
  }
}

TEST_F(RenderServiceTest, DisabledCameraOrInactiveCameraObjectDrawsNothing) {
  // The inactive camera has the higher depth, so it would cover the green with red if it were
  // drawn at all.
  loadScene(R"({"objects": [)" + camera("Weapon Camera", 1, "[0, 1, 0]") + "," +
            camera("Bullet Camera", 2, "[1, 0, 0]", R"("active": false, )") + "]}");
  drawFrame();
  EXPECT_TRUE(near(centre(), kGreen));

  engine().findAny("Weapon Camera")->getComponent<Camera>()->setEnabled(false);
  drawFrame();
  EXPECT_TRUE(near(centre(), kBlack)) << "no camera: the window is cleared";

  engine().findAny("Bullet Camera")->setActive(true);
  drawFrame();
  EXPECT_TRUE(near(centre(), kRed)) << "a camera enabled for a flight draws at once";
}

// Below 1 the window's cameras draw into a smaller picture that is stretched over the whole
// window: a camera on the window's left half still covers that half, top to bottom.
TEST_F(RenderServiceTest, AtALowerRenderScaleTheSceneStillFillsTheWindow) {
  loadScene(R"({"objects": [)" + camera("Left", 0, "[0, 1, 0]") + "]}");
  // Left edge, bottom edge, width and height as shares of the window: the left half at full
  // height.
  engine().findAny("Left")->getComponent<Camera>()->viewport = {0.f, 0.f, 0.5f, 1.f};
  RenderService& render = engine().service<RenderService>();
  for (float scale : {1.f, 0.75f, 0.5f}) {
    render.setRenderScale(scale);
    drawFrame();
    // Rows close to the top and bottom edges show whether the smaller picture was stretched all
    // the way. At scale 0.5 an unstretched one would be 48 by 32 in a window of 96 by 64 and would
    // miss one of them.
    for (int y : {2, kHeight / 2, kHeight - 3}) {
      EXPECT_TRUE(near(pixel(kWidth / 4, y), kGreen)) << "scale " << scale << ", row " << y;
      EXPECT_TRUE(near(pixel(kWidth * 3 / 4, y), kBlack)) << "scale " << scale << ", row " << y;
    }
  }
}

TEST_F(RenderServiceTest, TheRenderScaleKeepsWithinHalfAndWhole) {
  RenderService& render = engine().service<RenderService>();
  // Values outside 0.5 to 1 go to the nearer end. NaN compares false with everything, so a plain
  // clamp could let it through; it must end up as 1.
  const struct {
    float asked, kept;
  } cases[] = {{0.5f, 0.5f}, {0.49f, 0.5f}, {0.f, 0.5f}, {0.8f, 0.8f}, {1.f, 1.f}, {1.5f, 1.f}, {NAN, 1.f}};
  for (const auto& c : cases) {
    render.setRenderScale(c.asked);
    EXPECT_EQ(render.renderScale(), c.kept) << c.asked;
  }
}

TEST_F(RenderServiceTest, FieldOfViewChangesTakeEffectNextFrame) {
  loadScene(R"({"objects": [
    {"name": "Scope", "components": [{"type": "Camera", "clearMode": "Color", "clearColor": [0, 0, 0], "fieldOfView": 60}]},
    {"name": "Target", "position": [0.6, 0, 10], "components": [
      {"type": "MeshRenderer", "mesh": "Sphere", "material": {"shader": "Unlit", "color": [0, 1, 0]}}]}]})");
  drawFrame();
  // The target's centre is about 3.4 degrees off the axis. Narrowing the view from 60 to 10
  // degrees enlarges the picture by tan 30 / tan 5, about 6.6 times, which spreads the target over
  // this pixel.
  const int x = kWidth / 2 + 10;
  EXPECT_TRUE(near(pixel(x, kHeight / 2), kBlack)) << "the target is small at 60 degrees";
  engine().findAny("Scope")->getComponent<Camera>()->fieldOfView = 10;
  drawFrame();
  EXPECT_TRUE(near(pixel(x, kHeight / 2), kGreen)) << "zoomed in, it fills that pixel";
}

// Culling mask 32 is layer 5, where the scene places nothing, so the plate camera's picture is its
// green clear colour alone. By depth Main would go first, at 0 against 5, and show the texture
// before it was filled.
TEST_F(RenderServiceTest, TextureCameraDrawsBeforeTheCameraShowingItsPictureWhateverTheDepths) {
  loadScene(R"({"objects": [
    {"name": "Main", "components": [{"type": "Camera", "depth": 0, "clearMode": "Color", "clearColor": [0, 0, 0], "cullingMask": 1}]},
    {"name": "Plate Camera", "components": [{"type": "Camera", "depth": 5, "cullingMask": 32, "clearMode": "Color", "clearColor": [0, 1, 0]}]},
    {"name": "Screen", "position": [0, 0, 3], "scale": [4, 4, 1], "components": [
      {"type": "MeshRenderer", "mesh": "Quad", "material": {"shader": "Unlit"}}]}]})");
  auto target = std::make_shared<RenderTexture>(16, 16);
  engine().findAny("Plate Camera")->getComponent<Camera>()->targetTexture = target;
  // Asking for material() gives this renderer a material of its own, so setting the texture here
  // does not touch one that others share.
  engine().findAny("Screen")->getComponent<MeshRenderer>()->material().mainTexture = target;
  drawFrame();
  EXPECT_TRUE(near(centre(), kGreen));
}

TEST_F(RenderServiceTest, NamedMaterialIsSharedUntilARendererTakesItsOwnCopy) {
  content_.write("materials/Olive.json", R"({"shader": "Lit", "color": [0.3, 0.4, 0.2]})");
  loadScene(R"({"objects": [
    {"name": "A", "components": [{"type": "MeshRenderer", "material": "Olive"}]},
    {"name": "B", "components": [{"type": "MeshRenderer", "material": "Olive"}]}]})");
  auto* a = engine().findAny("A")->getComponent<MeshRenderer>();
  auto* b = engine().findAny("B")->getComponent<MeshRenderer>();
  ASSERT_EQ(a->sharedMaterial(), b->sharedMaterial());
  EXPECT_EQ(a->sharedMaterial()->name, "Olive");
  EXPECT_FLOAT_EQ(a->sharedMaterial()->color.g, 0.4f);

  // The first call to material() makes the copy and puts it in place of the shared one, so the red
  // reaches A while B keeps the colour from the file. Reading through sharedMaterial() makes no
  // copy.
  a->material().color = {1, 0, 0, 1};
  EXPECT_NE(a->sharedMaterial(), b->sharedMaterial());
  EXPECT_FLOAT_EQ(b->sharedMaterial()->color.r, 0.3f);
  EXPECT_EQ(&a->material(), a->sharedMaterial().get()) << "the copy is made once";
}

TEST_F(RenderServiceTest, BadRenderFieldsAreContentErrorsNamingTheFileAndPlace) {
  content_.write("materials/Broken.json", R"({"shader": "Lit", "colour": [1, 0, 0]})");
  struct Case {
    std::string component;
    std::string message;
  };
  // The messages are fragments looked up inside the full error text, so a row pins down the place
  // and the reason without repeating the whole path. The "Broken" row relies on the file written
  // above, whose key is deliberately misspelt.
  const Case cases[] = {
      {R"({"type": "MeshRenderer", "mesh": "Cube"})", R"(/objects/0/components/0/mesh: expected one of "Box")"},
      {R"({"type": "MeshRenderer", "material": {"shader": "Shiny"}})",
       R"(/material/shader: expected one of "Lit", "Unlit", "Transparent", got "Shiny")"},
      {R"({"type": "MeshRenderer", "material": "Missing"})",
       R"(material "Missing": content/materials/Missing.json: /: no such file)"},
      {R"({"type": "MeshRenderer", "material": "Broken"})", R"(content/materials/Broken.json: /colour: unknown key)"},
      {R"({"type": "MeshRenderer", "material": {"texture": "../../secrets"}})",
       R"(/material/texture: expected a texture name inside the content's textures folder, got "../../secrets")"},
      {R"({"type": "Camera", "clearMode": "Skybox"})",
       R"(/clearMode: expected one of "Sky", "Color", "DepthOnly", "Nothing")"},
      {R"({"type": "CharacterModel", "state": "prone"})",
       R"(/state: expected one of "idle", "walk", "run", "attack", "dead", "crouch")"},
  };
  for (const Case& c : cases) {
    try {
      loadScene(R"({"objects": [{"name": "X", "components": [)" + c.component + "]}]}", "Faulty");
      // Reached when the load did not throw. It records a failure and lets the loop go on to the
      // remaining rows.
      ADD_FAILURE() << "no error for " << c.component;
    } catch (const ContentError& error) {
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    }
  }
}

TEST_F(RenderServiceTest, MainCameraIsTheOneTaggedMainCamera) {
  loadScene(R"({"objects": [)" + camera("Weapon Camera", 1, "[0, 0, 0]") + "," +
            camera("Player Camera", 0, "[0, 0, 0]", R"("tag": "MainCamera", )") + "]}");
  ASSERT_NE(Camera::main(), nullptr);
  EXPECT_EQ(Camera::main()->name(), "Player Camera");
  // With the tagged camera inactive the result is null; the untagged weapon camera, though still
  // active, does not take its place.
  engine().findAny("Player Camera")->setActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(RenderServiceTest, FrameStatsCountTheFramesDrawCalls) {
  loadScene(R"({"objects": [
    {"name": "Eye", "components": [{"type": "Camera"}]},
    {"name": "Box", "position": [0, 0, 3], "components": [{"type": "MeshRenderer"}]}]})");
  drawFrame();
  // After two frames the frame count is 2, yet the draw calls are also 2 and not 4: they belong to
  // a single frame and do not add up.
  drawFrame();
  const FrameStats& stats = engine().service<RenderService>().frameStats();
  EXPECT_EQ(stats.frames(), 2);
  EXPECT_EQ(stats.drawCalls(), 2) << "the sky and one box";
  EXPECT_GT(stats.frameMs(), 0.f);
}

TEST_F(RenderServiceTest, FrameStatsOverlayDrawsInTheTopLeftCornerWhenShown) {
  loadScene(
      R"({"objects": [{"name": "Eye", "components": [{"type": "Camera", "clearMode": "Color", "clearColor": [0, 0, 0]}]}]})");
  drawFrame();
  // Counts the pixels in the 60 by 30 corner that are not pure black. It reads the latest picture
  // at the moment of the call, so drawFrame has to come first.
  const auto lit = [this] {
    int count = 0;
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 60; ++x) count += pixel(x, y) != kBlack;
    return count;
  };
  EXPECT_EQ(lit(), 0);
  engine().service<RenderService>().setFrameStatsVisible(true);
  drawFrame();  // the UI measures a self-sizing panel on its first frame and shows it on the next
  drawFrame();
  EXPECT_GT(lit(), 50);
}

}  // namespace
}  // namespace sl::testing
