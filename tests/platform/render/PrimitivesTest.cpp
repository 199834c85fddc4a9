/*
 * Checks the generated primitive meshes: winding, normals, texture coordinates, sizes and the
 * choice of coarser versions. The geometry tests build raw mesh data for each type at three
 * segment counts, so a coarser mesh has to keep the same rules as the full one. The later tests
 * use the shared Mesh objects instead, comparing pointers to see which one is handed out.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "platform/render/Mesh.h"
#include "platform/render/Primitives.h"

namespace sl {
namespace {

// The name and winding tests loop over this list, so a type missing from it goes unchecked there.
const PrimitiveType kAll[] = {PrimitiveType::Box,      PrimitiveType::Sphere, PrimitiveType::Capsule,
                              PrimitiveType::Cylinder, PrimitiveType::Plane,  PrimitiveType::Quad};

// Every level of detail the renderer may draw.
const int kDetails[] = {Primitives::kSegments, Primitives::kCoarserSegments[0], Primitives::kCoarserSegments[1]};

TEST(Primitives, NamesRoundTripAndUnknownNamesAreRejected) {
  for (PrimitiveType type : kAll) EXPECT_EQ(Primitives::parse(Primitives::name(type)), type);
  EXPECT_EQ(Primitives::parse("Cube"), std::nullopt);
  EXPECT_EQ(Primitives::parse("box"), std::nullopt);
}

TEST(Primitives, EveryTriangleFacesTheWayItsNormalsPoint) {
  for (int segments : kDetails)
    for (PrimitiveType type : kAll) {
      const MeshData mesh = Primitives::generate(type, segments);
      ASSERT_FALSE(mesh.indices.empty()) << Primitives::name(type);
      // Each run of three indices is one triangle.
      for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        const Vertex& a = mesh.vertices[mesh.indices[i]];
        const Vertex& b = mesh.vertices[mesh.indices[i + 1]];
        const Vertex& c = mesh.vertices[mesh.indices[i + 2]];
        // Front faces wind counter-clockwise on screen; in left-handed space that makes the
        // right-hand cross product point into the surface.
        const glm::vec3 cross = glm::cross(b.position - a.position, c.position - a.position);
        // Strictly below zero, so a triangle with no area fails too: its cross product is zero.
        ASSERT_LT(glm::dot(cross, a.normal), 0.f)
            << Primitives::name(type) << " of " << segments << " segments, triangle " << i / 3;
      }
    }
}

TEST(Primitives, ClosedShapesHaveUnitNormalsPointingOutward) {
  for (int segments : kDetails)
    for (PrimitiveType type :
         {PrimitiveType::Box, PrimitiveType::Sphere, PrimitiveType::Capsule, PrimitiveType::Cylinder}) {
      for (const Vertex& v : Primitives::generate(type, segments).vertices) {
        EXPECT_NEAR(glm::length(v.normal), 1.f, 1e-4f) << Primitives::name(type);
        // These shapes are centred on the origin, so an outward normal has a positive dot product
        // with its vertex's position. The plane and quad are left out because they lie flat
        // through the origin, where that product is zero.
        EXPECT_GT(glm::dot(v.normal, v.position), 0.f) << Primitives::name(type);
        EXPECT_TRUE(v.uv.x >= 0 && v.uv.x <= 1 && v.uv.y >= 0 && v.uv.y <= 1) << Primitives::name(type);
      }
    }
}

TEST(Primitives, SizesMatchTheirDocumentedExtents) {
  // Full sizes, not half sizes: the capsule is 2 tall with its caps included. A flat shape has 0
  // on its thin axis.
  struct Case {
    PrimitiveType type;
    glm::vec3 extent;
  };
  const Case cases[] = {{PrimitiveType::Box, {1, 1, 1}},     {PrimitiveType::Sphere, {1, 1, 1}},
                        {PrimitiveType::Capsule, {1, 2, 1}}, {PrimitiveType::Cylinder, {1, 2, 1}},
                        {PrimitiveType::Plane, {10, 0, 10}}, {PrimitiveType::Quad, {1, 1, 0}}};
  for (int segments : kDetails)
    for (const Case& c : cases) {
      const MeshData mesh = Primitives::generate(c.type, segments);
      // The bounds start inside out, so the first vertex replaces both.
      glm::vec3 lo(1e9f), hi(-1e9f);
      for (const Vertex& v : mesh.vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
      }
      for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(hi[axis] - lo[axis], c.extent[axis], 1e-4f)
            << Primitives::name(c.type) << " of " << segments << " segments, axis " << axis;
        // The two ends cancel out only when the mesh is centred: -0.5 and 0.5 sum to 0, while 0
        // and 1 would give 1.
        EXPECT_NEAR(hi[axis] + lo[axis], 0.f, 1e-4f) << Primitives::name(c.type) << " centred on axis " << axis;
      }
    }
}

TEST(Primitives, RoundMeshesTurnCoarserOnlyAsTheyShrinkOnScreen) {
  for (PrimitiveType type : {PrimitiveType::Sphere, PrimitiveType::Capsule, PrimitiveType::Cylinder}) {
    Mesh& full = *Primitives::mesh(type);
    EXPECT_EQ(full.forRadiusInPixels(200.f), &full) << Primitives::name(type);
    Mesh* previous = &full;
    // Sizes shrink from step to step, and each choice is compared with the one before. Equal
    // vertex counts are allowed, since neighbouring sizes may share a mesh.
    for (float pixels : {40.f, 14.f, 6.f, 1.f}) {
      Mesh* chosen = full.forRadiusInPixels(pixels);
      EXPECT_LE(chosen->data().vertices.size(), previous->data().vertices.size())
          << Primitives::name(type) << " at " << pixels;
      EXPECT_NEAR(chosen->boundsRadius(), full.boundsRadius(), 1e-4f) << "same size at every detail";
      previous = chosen;
    }
    // By now this holds the choice for a radius of 1 pixel, which must be a coarser mesh than the
    // full one.
    EXPECT_NE(previous, &full) << Primitives::name(type) << " has no coarser version for a speck";
  }
  Mesh& box = *Primitives::mesh(PrimitiveType::Box);
  EXPECT_EQ(box.forRadiusInPixels(1.f), &box) << "flat-sided shapes are exact at any size";
}

TEST(Primitives, SharedMeshesAreMadeOncePerType) {
  EXPECT_EQ(Primitives::mesh(PrimitiveType::Box), Primitives::mesh(PrimitiveType::Box));
  EXPECT_NE(Primitives::mesh(PrimitiveType::Box), Primitives::mesh(PrimitiveType::Sphere));
  // The farthest points from the centre are the cap tips at y = 1 and -1, half of the height of 2.
  EXPECT_NEAR(Primitives::mesh(PrimitiveType::Capsule)->boundsRadius(), 1.f, 1e-4f);
}

}  // namespace
}  // namespace sl
