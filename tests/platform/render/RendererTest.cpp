/*
 * Checks the renderer directly, without scenes: hand-made draw items and camera views go in, and
 * pixels of the captured picture come out. Most tests draw a picture through the fixture's render
 * helper and compare a few pixels with a plain colour or with a second picture. Those needing two
 * cameras in one frame open and close the frame themselves, because the helper draws a single
 * view. The later tests cover textures by name, the number of draw calls, and the coarser round
 * meshes used for small shapes.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "RenderFixture.h"
#include "platform/engine/Log.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderTexture.h"

namespace sl::testing {
namespace {

using RendererTest = RenderFixture;

TEST_F(RendererTest, RedBoxInFrontOfTheCameraMakesTheCentrePixelRed) {
  render(camera(), {item(PrimitiveType::Box, material({1, 0, 0, 1}), {0, 0, 3})});
  EXPECT_TRUE(near(centre(), kRed));
  EXPECT_TRUE(near(pixel(0, 0), kBlack)) << "the box should not fill the corners";
}

TEST_F(RendererTest, LitBoxFacingTheSunIsRedAndBrighterThanItsShadedSide) {
  lighting_.sun.enabled = true;
  lighting_.sun.shadows = false;
  // The direction is the way the light travels. Along +z it goes with the camera's gaze and hits
  // the side the camera sees.
  lighting_.sun.direction = glm::normalize(glm::vec3(0, 0, 1));
  lighting_.ambient = glm::vec3(0.2f);
  auto red = material({1, 0, 0, 1}, ShaderKind::Lit);
  render(camera(), {item(PrimitiveType::Box, red, {0, 0, 3})});
  const glm::u8vec4 lit = centre();
  EXPECT_GT(lit.r, 200);
  EXPECT_LT(lit.g, 10);

  lighting_.sun.direction = glm::vec3(0, 0, -1);  // from behind the box
  render(camera(), {item(PrimitiveType::Box, red, {0, 0, 3})});
  EXPECT_LT(centre().r, lit.r / 3);
  EXPECT_GT(centre().r, 0) << "ambient still shows the shaded side";
}

TEST_F(RendererTest, CullingMaskThatExcludesTheLayerDrawsNothing) {
  CameraView view = camera();
  // Layer n is bit n of the mask: this one has every bit set but the eighth, the layer the box is
  // on.
  view.cullingMask = ~(1u << 8);
  render(view, {item(PrimitiveType::Box, material({1, 0, 0, 1}), {0, 0, 3}, glm::vec3(1), 8)});
  EXPECT_TRUE(near(centre(), kBlack));

  view.cullingMask = 1u << 8;
  render(view, {item(PrimitiveType::Box, material({1, 0, 0, 1}), {0, 0, 3}, glm::vec3(1), 8)});
  EXPECT_TRUE(near(centre(), kRed));
}

TEST_F(RendererTest, CameraSettingsThatMakeNoPictureAreTakenAtTheNearestThatDoes) {
  struct Case {
    const char* what;
    float fieldOfView, nearClip, farClip;
  };
  // Each row spoils one setting. A perspective projection divides by the tangent of half the field
  // of view, which is 0 at 0 degrees, and a near plane at 0 ruins the depth values, so without a
  // correction the box would not show.
  const Case cases[] = {{"a zoom of 0 degrees", 0, 0.3f, 1000},
                        {"a near plane at 0", 60, 0, 1000},
                        {"a near plane behind the camera", 60, -1, 1000}};
  for (const Case& c : cases) {
    CameraView view = camera();
    view.fieldOfView = c.fieldOfView;
    view.nearClip = c.nearClip;
    view.farClip = c.farClip;
    render(view, {item(PrimitiveType::Box, material({1, 0, 0, 1}), {0, 0, 3}, glm::vec3(0.5f, 0.5f, 0.5f))});
    EXPECT_TRUE(near(centre(), kRed)) << c.what;
  }
}

TEST_F(RendererTest, NearerObjectHidesFartherOneWhateverTheOrder) {
  auto red = material({1, 0, 0, 1});
  auto green = material({0, 1, 0, 1});
  render(camera(), {item(PrimitiveType::Box, red, {0, 0, 5}), item(PrimitiveType::Sphere, green, {0, 0, 3})});
  EXPECT_TRUE(near(centre(), kGreen));
  // The same two objects in the opposite list order: depth has to decide, not which was drawn
  // last.
  render(camera(), {item(PrimitiveType::Sphere, green, {0, 0, 3}), item(PrimitiveType::Box, red, {0, 0, 5})});
  EXPECT_TRUE(near(centre(), kGreen));
}

TEST_F(RendererTest, DepthOnlyCameraDrawsOverThePictureBeforeIt) {
  CameraView world = camera();
  CameraView weapon = camera();
  // Keeps the colours already drawn and clears the depth alone. Without that clearing the red box
  // at 2 would hide the green one at 4.
  weapon.clearMode = ClearMode::DepthOnly;
  weapon.cullingMask = 1u << 9;
  auto red = material({1, 0, 0, 1});
  auto green = material({0, 1, 0, 1});
  // The green box is nearer but on the weapon layer: only the second camera draws it, over the
  // red one, although the red box stands closer in the world camera's depth buffer.
  const std::vector<DrawItem> items = {item(PrimitiveType::Box, red, {0, 0, 2}),
                                       item(PrimitiveType::Box, green, {0, 0, 4}, glm::vec3(0.5f), 9)};
  window_->beginFrame();
  // The world camera leaves out layer 9, so the green seen at the centre can only come from the
  // weapon camera.
  world.cullingMask = ~(1u << 9);
  renderer_->render(world, items, lighting_, window_->drawableSize());
  renderer_->render(weapon, items, lighting_, window_->drawableSize());
  window_->endFrame();
  frame_ = window_->capture();
  EXPECT_TRUE(near(centre(), kGreen));
  EXPECT_TRUE(near(pixel(kWidth / 2 + 12, kHeight / 2), kRed)) << "the world shows around the weapon";
}

TEST_F(RendererTest, CameraRenderingIntoATextureThatAMaterialShows) {
  auto target = std::make_shared<RenderTexture>(32, 32);
  CameraView plates = camera();
  plates.target = target;
  plates.cullingMask = 1u << 5;
  // White, so that the texture's colours come through unchanged.
  auto screenMaterial = material({1, 1, 1, 1});
  screenMaterial->mainTexture = target;
  const std::vector<DrawItem> items = {
      item(PrimitiveType::Box, material({0, 1, 0, 1}), {0, 0, 5}, glm::vec3(4), 5),
      item(PrimitiveType::Quad, screenMaterial, {0, 0, 3}, glm::vec3(2)),
  };
  CameraView main = camera();
  main.cullingMask = ~(1u << 5);
  window_->beginFrame();
  // The texture has to be filled before the main camera draws the quad that shows it. The masks
  // keep the green box out of the main picture, so green at the centre must have come by way of
  // the texture.
  renderer_->render(plates, items, lighting_, window_->drawableSize());
  renderer_->render(main, items, lighting_, window_->drawableSize());
  window_->endFrame();
  frame_ = window_->capture();
  EXPECT_TRUE(near(centre(), kGreen));
  EXPECT_TRUE(near(target->read().pixel(16, 16), kGreen));
}

TEST_F(RendererTest, MaterialShowingItsOwnCamerasTargetDrawsPlainColourInIt) {
  auto target = std::make_shared<RenderTexture>(32, 32);
  CameraView view = camera();
  view.target = target;
  auto mirror = material({0, 0, 1, 1});
  // Reading a texture while drawing into it gives undefined results, so in this picture the
  // material has to fall back to its own blue.
  mirror->mainTexture = target;
  render(view, {item(PrimitiveType::Quad, mirror, {0, 0, 2}, glm::vec3(4))});
  EXPECT_TRUE(near(target->read().pixel(16, 16), {0, 0, 255, 255}));
}

TEST_F(RendererTest, ViewportRectLimitsWhereACameraDrawsAndClears) {
  CameraView left = camera();
  left.viewport = {0, 0, 0.5f, 1};
  left.clearColor = {0, 0, 1, 1};
  window_->beginFrame();
  CameraView full = camera();
  renderer_->render(full, {}, lighting_, window_->drawableSize());
  // Drawn second, with a clear that must stay inside its half: column 24 turns blue and column 72
  // keeps the black of the full camera.
  renderer_->render(left, {}, lighting_, window_->drawableSize());
  window_->endFrame();
  frame_ = window_->capture();
  EXPECT_TRUE(near(pixel(kWidth / 4, kHeight / 2), {0, 0, 255, 255}));
  EXPECT_TRUE(near(pixel(kWidth * 3 / 4, kHeight / 2), kBlack));
}

TEST_F(RendererTest, SkyGradientRunsFromTopColourToGroundColour) {
  lighting_.skyTop = {0, 0, 1};
  lighting_.skyHorizon = {1, 1, 1};
  lighting_.skyGround = {0, 1, 0};
  CameraView view = camera();
  view.clearMode = ClearMode::Sky;
  // A wide view, so that one picture reaches far enough up and down to show the colours above and
  // below the horizon.
  view.fieldOfView = 120;
  render(view, {});
  // The middle row sits just above the horizon.
  const glm::u8vec4 top = pixel(kWidth / 2, 0), middle = pixel(kWidth / 2, kHeight / 2 - 1),
                    bottom = pixel(kWidth / 2, kHeight - 1);
  EXPECT_GT(top.b, top.r + 40) << "blue overhead";
  EXPECT_TRUE(near(middle, {255, 255, 255, 255}, 30)) << "horizon straight ahead";
  EXPECT_GT(bottom.g, bottom.b + 40) << "ground colour below";
}

// A sun of full shadow strength over a dim ambient.
void shadowingSun(SceneLighting& lighting, glm::vec3 direction) {
  lighting.sun.enabled = true;
  lighting.sun.direction = direction;
  lighting.sun.shadowStrength = 1;
  lighting.ambient = glm::vec3(0.2f);
}

// The camera moved straight above the origin, looking down.
CameraView lookingDownFrom(CameraView view, float height) {
  view.position = {0, height, 0};
  // A pitch of 90 degrees turns the forward axis from +z to straight down.
  view.rotation = glm::quat(glm::radians(glm::vec3(90, 0, 0)));
  return view;
}

TEST_F(RendererTest, BoxCastsAShadowOnTheGroundBelowIt) {
  lighting_.sun.enabled = true;
  lighting_.sun.direction = {0, -1, 0};
  lighting_.sun.shadowStrength = 1;
  lighting_.ambient = glm::vec3(0.2f);
  auto grey = material({0.8f, 0.8f, 0.8f, 1}, ShaderKind::Lit);
  CameraView view = camera();
  view.position = {0, 6, -4};
  view.rotation = glm::quat(glm::radians(glm::vec3(55, 0, 0)));
  // Ground plane, a floating box above its centre; both seen from above and in front.
  render(view, {item(PrimitiveType::Plane, grey, {0, 0, 0}), item(PrimitiveType::Box, grey, {0, 2, 0})});
  const glm::mat4 vp = view.projection(float(kWidth) / kHeight) * view.view();
  // Finds the pixel where a world point appears. Dividing by w gives coordinates from -1 to 1,
  // which are then mapped to the picture, with y flipped because row 0 is at the top: a point at
  // (0, 0) lands on pixel (48, 32).
  const auto screen = [&](glm::vec3 p) {
    glm::vec4 c = vp * glm::vec4(p, 1);
    c /= c.w;
    return glm::ivec2(int((c.x * 0.5f + 0.5f) * kWidth), int((0.5f - c.y * 0.5f) * kHeight));
  };
  // Below the box, but seen past its front edge: the shadow reaches 0.5 either side of centre.
  const glm::ivec2 shaded = screen({0.35f, 0, -0.35f});
  const glm::ivec2 sunny = screen({3, 0, -1});
  // The margin of 60 levels makes sure that a real shadow is seen and not a slight difference in
  // shading.
  EXPECT_LT(pixel(shaded.x, shaded.y).r + 60, pixel(sunny.x, sunny.y).r);
}

// With many casters the shadows of those that did not move are kept from frame to frame and
// the moving ones drawn over them: a box that moves takes its shadow along, leaving the ground
// lit where it was, and the kept shadows stay.
TEST_F(RendererTest, AMovingCastersShadowFollowsItWhileTheStillOnesAreKept) {
  // Slanting, so each shadow falls beside its box where the camera sees the ground.
  shadowingSun(lighting_, glm::normalize(glm::vec3(1, -1, 0)));
  auto grey = material({0.8f, 0.8f, 0.8f, 1}, ShaderKind::Lit);
  const CameraView view = lookingDownFrom(camera(), 10);
  // Only the addresses matter: each item points to an element of its own, which tells the objects
  // apart from one frame to the next. The values are not used.
  const int sources[20] = {};
  std::vector<DrawItem> items = {item(PrimitiveType::Plane, grey, {0, 0, 0}, glm::vec3(10))};
  items[0].source = &sources[0];
  // A row of small still posts along the far edge, enough to keep a still layer for.
  for (int i = 1; i < 18; ++i) {
    // The posts run from x -3.5 to 4.5 at z 3. The sun moves shadows along x alone, so theirs stay
    // clear of the points sampled at z -1.
    items.push_back(item(PrimitiveType::Box, grey, {-4.f + 0.5f * float(i), 2, 3}, glm::vec3(0.2f)));
    items.back().source = &sources[i];
  }
  const glm::mat4 vp = view.projection(float(kWidth) / kHeight) * view.view();
  const auto red = [&](glm::vec3 p) {
    glm::vec4 c = vp * glm::vec4(p, 1);
    c /= c.w;
    return int(pixel(int((c.x * 0.5f + 0.5f) * kWidth), int((0.5f - c.y * 0.5f) * kHeight)).r);
  };
  // The light goes one unit along x for each unit it falls, so a box at height 2 throws its shadow
  // 2 further along: from -2 to 0, and from 2 to 4.
  const glm::vec3 left{0, 0, -1}, right{4, 0, -1};  // under the box's shadow at x -2 and at 2
  // The placement number changes whenever the box has moved. The third frame repeats the second, a
  // mover at rest, and the fourth returns to the first position under a new number.
  const struct {
    float boxX;
    std::uint64_t placement;
  } frames[] = {{-2, 1}, {2, 2}, {2, 2}, {-2, 3}};
  for (const auto& frame : frames) {
    std::vector<DrawItem> drawn = items;
    drawn.push_back(item(PrimitiveType::Box, grey, {frame.boxX, 2, -1}));
    // The same source in each frame marks this as one box that moves, not a new one each time.
    drawn.back().source = &sources[19];
    drawn.back().placement = frame.placement;
    render(view, drawn);
    const bool onLeft = frame.boxX < 0;
    EXPECT_LT((onLeft ? red(left) : red(right)) + 60, onLeft ? red(right) : red(left)) << "box at " << frame.boxX;
  }
}

TEST_F(RendererTest, CasterOutOfViewStillShadowsWhatTheCameraSees) {
  // From height 4 the slanting light travels 4 along x on its way down, so the box at x -4 shadows
  // the origin, the centre of the picture.
  shadowingSun(lighting_, glm::normalize(glm::vec3(1, -1, 0)));
  auto grey = material({0.8f, 0.8f, 0.8f, 1}, ShaderKind::Lit);
  const CameraView view = lookingDownFrom(camera(), 3);
  const DrawItem ground = item(PrimitiveType::Plane, grey, {0, 0, 0});
  // Above and behind the camera looking down; the slanting sun throws its shadow on the centre.
  render(view, {ground, item(PrimitiveType::Box, grey, {-4, 4, 0})});
  // Copied out, because the next render replaces the captured frame.
  const glm::u8vec4 shaded = pixel(kWidth / 2, kHeight / 2);
  render(view, {ground});
  EXPECT_LT(shaded.r + 60, pixel(kWidth / 2, kHeight / 2).r);
}

// Once nothing is left that could cast, the ground is lit: the map of the last picture with a
// caster is not looked up again.
TEST_F(RendererTest, NoCasterLeftLeavesNoShadowBehind) {
  shadowingSun(lighting_, glm::normalize(glm::vec3(1, -1, 0)));
  auto grey = material({0.8f, 0.8f, 0.8f, 1}, ShaderKind::Lit);
  const CameraView view = lookingDownFrom(camera(), 3);
  DrawItem ground = item(PrimitiveType::Plane, grey, {0, 0, 0});
  // Unlike in the test before, the ground does not cast either, so the second picture has no
  // caster whatsoever.
  ground.castShadows = false;
  render(view, {ground, item(PrimitiveType::Box, grey, {-4, 4, 0})});
  const glm::u8vec4 shaded = pixel(kWidth / 2, kHeight / 2);
  render(view, {ground});
  EXPECT_LT(shaded.r + 60, pixel(kWidth / 2, kHeight / 2).r);
}

TEST_F(RendererTest, FogFadesFarObjectsIntoTheFogColour) {
  lighting_.fog = true;
  lighting_.fogColor = {0, 0, 1};
  // Fog grows evenly from none at 5 to full at 20. The last box below, 4 deep and centred at 14.5,
  // has its front at 12.5, and (12.5 - 5) / 15 is one half: equal parts of red and blue.
  lighting_.fogStart = 5;
  lighting_.fogEnd = 20;
  auto red = material({1, 0, 0, 1});
  render(camera(), {item(PrimitiveType::Box, red, {0, 0, 3})});
  EXPECT_TRUE(near(centre(), kRed)) << "before the fog starts";
  render(camera(), {item(PrimitiveType::Box, red, {0, 0, 30}, glm::vec3(8))});
  EXPECT_TRUE(near(centre(), {0, 0, 255, 255})) << "beyond the fog's end";
  render(camera(), {item(PrimitiveType::Box, red, {0, 0, 14.5f}, glm::vec3(4))});
  EXPECT_TRUE(near(centre(), {128, 0, 128, 255}, 8)) << "half way";
}

TEST_F(RendererTest, TransparentMaterialBlendsOverWhatIsBehind) {
  auto blue = material({0, 0, 1, 1});
  auto glass = material({1, 0, 0, 0.5f}, ShaderKind::Transparent);
  // The glass is nearer and listed first, yet the blue box must already be in the picture when it
  // is blended. Half of each colour gives 128 red and 128 blue.
  render(camera(), {item(PrimitiveType::Quad, glass, {0, 0, 2}, glm::vec3(4)),
                    item(PrimitiveType::Box, blue, {0, 0, 5}, glm::vec3(4))});
  EXPECT_TRUE(near(centre(), {128, 0, 128, 255}, 3));
}

TEST_F(RendererTest, MainTextureByNameComesFromTheTextureFolder) {
  Image checker(2, 2, {0, 255, 0, 255});
  checker.savePng(textureDir_ / "greens.png");
  auto textured = material({1, 1, 1, 1});
  // The name goes without the extension of the file saved above.
  textured->mainTextureName = "greens";
  render(camera(), {item(PrimitiveType::Quad, textured, {0, 0, 2}, glm::vec3(4))});
  EXPECT_TRUE(near(centre(), kGreen));
}

TEST_F(RendererTest, MissingTextureWarnsOnceAndDrawsTheColour) {
  // Set up before the first picture, so that the warning is caught when it is given.
  LogCapture log;
  auto textured = material({1, 0, 0, 1});
  textured->mainTextureName = "no-such-texture";
  render(camera(), {item(PrimitiveType::Quad, textured, {0, 0, 2}, glm::vec3(4))});
  // The second picture looks for the same missing file again, which must not add another warning.
  render(camera(), {item(PrimitiveType::Quad, textured, {0, 0, 2}, glm::vec3(4))});
  EXPECT_TRUE(near(centre(), kRed));
  int warnings = 0;
  for (const LogLine& line : log.lines())
    if (line.level == LogLevel::Warning && line.text.find("no-such-texture.png") != std::string::npos) ++warnings;
  EXPECT_EQ(warnings, 1);
}

TEST_F(RendererTest, TextureNameReachingOutOfTheTextureFolderIsRefused) {
  // Placed beside the texture folder and named after it. The picture really exists, so a name that
  // got through would turn the centre green instead of leaving the material's red.
  const std::filesystem::path outside = textureDir_.parent_path() / (textureDir_.filename().string() + "-outside.png");
  Image(4, 4, {0, 255, 0, 255}).savePng(outside);
  LogCapture log;
  auto textured = material({1, 0, 0, 1});
  textured->mainTextureName = "../" + outside.stem().string();
  render(camera(), {item(PrimitiveType::Quad, textured, {0, 0, 2}, glm::vec3(4))});
  // Removed before the checks, since a failing ASSERT leaves the test at once and the file would
  // stay behind.
  std::filesystem::remove(outside);
  EXPECT_TRUE(near(centre(), kRed)) << "the picture outside was read";
  // The check after this one reads the first line, which needs a log that is not empty.
  ASSERT_FALSE(log.lines().empty());
  EXPECT_NE(log.lines().front().text.find("refused name"), std::string::npos) << log.lines().front().text;
}

TEST_F(RendererTest, ManyCopiesOfOneMeshAndMaterialTakeOneDrawCall) {
  auto red = material({1, 0, 0, 1});
  std::vector<DrawItem> items;
  for (int i = 0; i < 50; ++i)
    items.push_back(item(PrimitiveType::Box, red, {float(i % 10) - 5, float(i / 10) - 2, 20}));
  // Empties the counter, so that the reading below covers this one picture.
  renderer_->takeDrawCalls();
  render(camera(), items);
  EXPECT_EQ(renderer_->takeDrawCalls(), 1);
}

// Far or small round meshes are drawn with fewer segments; on screen that may move the outline
// by a pixel, never more, whatever the distance and the zoom.
struct DetailCase {
  const char* name;
  // In degrees; a narrow one acts as a zoom.
  float fieldOfView;
  // From the camera to the shape's centre, along z.
  float distance;
  // The same along all three axes.
  float scale;
};

// Test listings show the case by name.
void PrintTo(const DetailCase& c, std::ostream* out) { *out << c.name; }

class RoundMeshDetailTest : public RenderFixture, public ::testing::WithParamInterface<DetailCase> {};

// Draws a shape twice, once with the mesh the renderer chooses and once at full detail, and
// accepts a difference only in pixels on the outline of either picture.
TEST_P(RoundMeshDetailTest, CoarserMeshChangesOnlyOutlinePixels) {
  const DetailCase& c = GetParam();
  // The fixture's texture folder sits right in the temporary folder, so removing it leaves nothing.
  EXPECT_EQ(textureDir_.parent_path(), std::filesystem::temp_directory_path());
  CameraView view = camera();
  view.fieldOfView = c.fieldOfView;
  auto red = material({1, 0, 0, 1});
  for (PrimitiveType type : {PrimitiveType::Sphere, PrimitiveType::Capsule, PrimitiveType::Cylinder}) {
    DrawItem shape = item(type, red, {0.05f, 0.03f, c.distance}, glm::vec3(c.scale));
    // Tilted, so that the capsule and the cylinder show a rounded or flat end as well as their
    // side.
    shape.world = glm::rotate(shape.world, glm::radians(70.f), glm::vec3(1, 0, 0));
    render(view, {shape});
    const Image chosen = frame_;
    // Generated separately from the shared primitive mesh the item started with, to serve as the
    // full-detail reference. It lives until the end of this round of the loop, past the render
    // that uses its pointer.
    Mesh fullDetail("Full", Primitives::generate(type));
    shape.mesh = &fullDetail;
    render(view, {shape});
    const Image full = frame_;

    auto isRed = [](const Image& image, int x, int y) { return image.pixel(x, y).r > 128; };
    // A pixel is on the outline when one of its four direct neighbours lies on the other side of
    // the edge between shape and background. Neighbours outside the picture are skipped.
    auto onOutline = [&](const Image& image, int x, int y) {
      const bool self = isRed(image, x, y);
      for (glm::ivec2 d : {glm::ivec2(1, 0), glm::ivec2(-1, 0), glm::ivec2(0, 1), glm::ivec2(0, -1)}) {
        const int nx = x + d.x, ny = y + d.y;
        if (nx >= 0 && ny >= 0 && nx < kWidth && ny < kHeight && isRed(image, nx, ny) != self) return true;
      }
      return false;
    };
    // Two empty pictures would agree in every pixel, so the shape must first be seen at the
    // centre.
    ASSERT_TRUE(isRed(full, kWidth / 2, kHeight / 2)) << Primitives::name(type) << " is not in view";
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        if (isRed(chosen, x, y) != isRed(full, x, y)) {
          ASSERT_TRUE(onOutline(chosen, x, y) || onOutline(full, x, y))
              << Primitives::name(type) << ": pixel (" << x << ", " << y << ") is off by more than the outline";
        }
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, RoundMeshDetailTest,
                         ::testing::Values(DetailCase{"FarAway", 60, 6, 1}, DetailCase{"MiddleDistance", 60, 3, 1},
                                           DetailCase{"CloseUp", 60, 1.6f, 1}, DetailCase{"FarThroughAScope", 4, 60, 1},
                                           DetailCase{"TinyAndNear", 60, 0.8f, 0.2f}),
                         [](const ::testing::TestParamInfo<DetailCase>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace sl::testing
