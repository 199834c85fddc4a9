/*
 * Feeds small hand-made triangle sets to the mesh builder and checks the mesh or the problem text
 * that comes back. Good input must give polygons inset from the edges, and the same ones whatever
 * the number of threads. Bad settings, broken indices and input with nothing to walk on must give
 * a null mesh and one warning in the log. LogCapture is created before the bake under test, so it
 * sees the lines that bake writes.
 */
#include "platform/nav/NavMeshBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/trigonometric.hpp>
#include <limits>

#include "platform/engine/Log.h"
#include "platform/nav/NavTestLevel.h"
#include "testing/PinnedCpus.h"

namespace sl {
namespace {

using test::appendBox;
using test::appendFloor;

// Adds up booleans, each warning counting as 1; lines of other levels do not affect the result.
int warningCount(const LogCapture& log) {
  int count = 0;
  for (const LogLine& line : log.lines()) count += line.level == LogLevel::Warning;
  return count;
}

TEST(NavMeshBuilder, FloorBakesIntoPolygonsWithDrawableGeometry) {
  NavBakeInput input;
  appendFloor(input, 10.0f);
  LogCapture log;
  NavBakeResult result = NavMeshBuilder(input, NavBakeSettings{}).bake("test floor");

  ASSERT_NE(result.mesh, nullptr) << result.problem;
  EXPECT_TRUE(result.problem.empty());
  EXPECT_TRUE(log.lines().empty());
  EXPECT_GT(result.mesh->polygonCount(), 0);

  NavDebugGeometry geometry = result.mesh->debugGeometry();
  ASSERT_FALSE(geometry.triangles.empty());
  // Triangles are stored as three points each and edges as two, without indices, so the sizes have
  // to divide evenly.
  EXPECT_EQ(geometry.triangles.size() % 3, 0u);
  EXPECT_EQ(geometry.edges.size() % 2, 0u);
  ASSERT_FALSE(geometry.outlineEdges.empty());
  // The surface lies on the floor's top, inset from its edge by the agent radius.
  for (const glm::vec3& p : geometry.triangles) {
    // Heights may be off a little, but the inset is a hard limit: on a floor reaching 10, no point
    // may lie beyond 9.6.
    EXPECT_NEAR(p.y, 0.0f, 0.3f);
    EXPECT_LE(std::abs(p.x), 10.0f - 0.4f);
    EXPECT_LE(std::abs(p.z), 10.0f - 0.4f);
  }
}

TEST(NavMeshBuilder, ByDefaultBakesOnAsManyThreadsAsTheProcessMayUseCpus) {
  NavBakeInput input;
  appendFloor(input, 40.0f);  // several tiles across
  // Pinned before the bake, because the default thread count comes from the CPUs the process may
  // use. Where two cannot be had, the test is skipped.
  testing::PinnedCpus pin(2);
  if (!pin.pinned()) GTEST_SKIP() << "fewer than 2 CPUs to pin to";
  NavBakeResult result = NavMeshBuilder(input, NavBakeSettings{}).bake("pinned");
  ASSERT_NE(result.mesh, nullptr) << result.problem;
  EXPECT_EQ(result.threads, 2);
}

TEST(NavMeshBuilder, TilesBakeTheSameOnOneThreadAsOnMany) {
  NavBakeInput input;
  appendFloor(input, 40.0f);  // several tiles across
  // Eight walls 2 units wide, from x = -30 to x = 26 in steps of 8, each starting one unit further
  // along z. This makes the tiles differ, so a mix-up between them would show.
  for (int i = 0; i < 8; ++i) {
    const float x = -30.0f + 8.0f * static_cast<float>(i);
    appendBox(input, {x, 0.0f, -20.0f + static_cast<float>(i)}, {x + 2.0f, 3.0f, 10.0f});
  }
  NavBakeResult one = NavMeshBuilder(input, NavBakeSettings{}).bake("one thread", 1);
  NavBakeResult many = NavMeshBuilder(input, NavBakeSettings{}).bake("many threads", 8);
  ASSERT_NE(one.mesh, nullptr) << one.problem;
  ASSERT_NE(many.mesh, nullptr) << many.problem;
  EXPECT_EQ(one.mesh->polygonCount(), many.mesh->polygonCount());
  // Whole point lists are compared, order included. The result must therefore not depend on which
  // thread finishes a tile first.
  EXPECT_EQ(one.mesh->debugGeometry().triangles, many.mesh->debugGeometry().triangles);
}

// One bad value per case: `spoil` changes a single field of the default settings, and `reason` is
// the exact end of the expected message. Lambdas without captures convert to the plain function
// pointer.
struct BadSettingsCase {
  const char* name;
  void (*spoil)(NavBakeSettings&);
  const char* reason;
};

class NavMeshBuilderBadSettings : public ::testing::TestWithParam<BadSettingsCase> {};

TEST_P(NavMeshBuilderBadSettings, LogOneLineNamingTheSettingAndGiveNoMesh) {
  NavBakeInput input;
  appendFloor(input, 5.0f);
  NavBakeSettings settings;
  GetParam().spoil(settings);
  LogCapture log;
  NavBakeResult result = NavMeshBuilder(input, settings).bake("scene \"Test\"");

  EXPECT_EQ(result.mesh, nullptr);
  // The name given to bake() is put into the message as it is, quotes included. The log line and
  // result.problem must be the same text.
  EXPECT_EQ(result.problem, std::string("Navigation mesh bake failed for scene \"Test\": ") + GetParam().reason);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
  EXPECT_EQ(log.lines()[0].text, result.problem);
}

// The last lambda turns each row's name into part of the test's name, so names must be unique and
// free of spaces. A slope of exactly 90 is refused, as the upper bound is exclusive. NaN is false
// in every ordered comparison, so a plain `stepHeight < 0` check would let it through.
INSTANTIATE_TEST_SUITE_P(
    Cases, NavMeshBuilderBadSettings,
    ::testing::Values(BadSettingsCase{"zeroCell", [](NavBakeSettings& s) { s.cellSize = 0; },
                                      "cellSize must be at least 0.01, got 0"},
                      // So fine that the agent's height in voxels would leave an int.
                      BadSettingsCase{"tinyCellHeight", [](NavBakeSettings& s) { s.cellHeight = 1e-30f; },
                                      "cellHeight must be at least 0.01, got 1e-30"},
                      BadSettingsCase{"negativeHeight", [](NavBakeSettings& s) { s.agentHeight = -1; },
                                      "agentHeight must be greater than 0, got -1"},
                      BadSettingsCase{"verticalSlope", [](NavBakeSettings& s) { s.maxSlope = 90; },
                                      "maxSlope must be at least 0 and below 90, got 90"},
                      BadSettingsCase{
                          "nanStep", [](NavBakeSettings& s) { s.stepHeight = std::numeric_limits<float>::quiet_NaN(); },
                          "stepHeight must be 0 or more, got nan"}),
    [](const auto& row) { return row.param.name; });

TEST(NavMeshBuilder, BrokenTrianglesFailWithOneLineNamingTheIndex) {
  NavBakeInput input;
  appendFloor(input, 5.0f);
  // The floor has 8 vertices and 36 indices, so the last one, at place 35, now points far outside
  // the vertices. The builder has to find this before reading a vertex through it.
  input.indices.back() = 99;
  LogCapture log;
  NavBakeResult result = NavMeshBuilder(input, NavBakeSettings{}).bake("broken");
  EXPECT_EQ(result.mesh, nullptr);
  EXPECT_EQ(result.problem,
            "Navigation mesh bake failed for broken: triangle index 35 is 99, outside the 8 "
            "vertices");
  EXPECT_EQ(warningCount(log), 1);
}

TEST(NavMeshBuilder, NothingWalkableYieldsNoPolygonsInOneLine) {
  struct Case {
    const char* what;
    NavBakeInput input;
  };
  // Empty input is treated like input whose surfaces are all too narrow: the same message and a
  // null mesh. The small floor is 0.6 wide, and an inset of 0.4 from each side leaves nothing.
  Case cases[3] = {{"no triangles", {}}, {"only a thin wall", {}}, {"a floor too small", {}}};
  appendBox(cases[1].input, {-5.0f, 0.0f, -0.1f}, {5.0f, 3.0f, 0.1f});
  appendBox(cases[2].input, {-0.3f, -0.5f, -0.3f}, {0.3f, 0.0f, 0.3f});  // narrower than the agent
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LogCapture log;
    NavBakeResult result = NavMeshBuilder(c.input, NavBakeSettings{}).bake("empty");
    EXPECT_EQ(result.mesh, nullptr);
    EXPECT_EQ(result.problem, "Navigation mesh bake for empty yielded no polygons");
    EXPECT_EQ(warningCount(log), 1);
    EXPECT_TRUE(log.contains(result.problem));
  }
}

TEST(NavMeshBuilder, SlopeSteeperThanTheLimitIsNotWalkable) {
  // A 10 x 10 ramp at 30 degrees.
  const float rise = 10.0f * std::tan(glm::radians(30.0f));
  NavBakeInput input;
  input.vertices = {{-5, 0, -5}, {5, 0, -5}, {5, rise, 5}, {-5, rise, 5}};
  // The winding makes both triangles face up: the first has the normal (0, 100, -10 * rise). The
  // 30 degree ramp lies between the two limits of 35 and 25, so only the setting decides the
  // result.
  input.indices = {0, 3, 2, 0, 2, 1};
  NavBakeSettings gentle;
  gentle.maxSlope = 35.0f;
  NavBakeSettings strict;
  strict.maxSlope = 25.0f;
  EXPECT_NE(NavMeshBuilder(input, gentle).bake("ramp").mesh, nullptr);
  LogCapture log;
  EXPECT_EQ(NavMeshBuilder(input, strict).bake("ramp").mesh, nullptr);
  EXPECT_TRUE(log.contains("Navigation mesh bake for ramp yielded no polygons"));
}

}  // namespace
}  // namespace sl
