/*
 * Builds Bullet collision shapes from plain dimensions and turns the same dimensions into
 * triangles or debug lines. The factories clean their input first and store the cleaned values, so
 * the generated geometry matches what Bullet collides with. Spheres and capsules share one ring
 * layout, in which a sphere is a capsule without a cylinder. For meshes Bullet reads the vertex
 * and index arrays in place, so the shape owns them for as long as it lives.
 */
#include "platform/physics/CollisionShape.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>

#include <btBulletCollisionCommon.h>
#include <glm/gtc/constants.hpp>

#include "platform/physics/BulletMath.h"

namespace sl {

namespace {

// Lower limit for radii and half extents, so that a zero size still gives a shape with volume.
constexpr float kMinSize = 1e-3f;
// Round shapes are drawn and baked as polyhedra of this many sides around their axis.
constexpr int kRoundSegments = 12;
// Rings per cap, counting the equator but not the pole, so they lie 30 degrees apart.
constexpr int kCapRings = 3;

// Rings of a y-axis capsule (a sphere when halfCylinder is 0), bottom pole first, top pole last.
std::vector<glm::vec3> roundShapePoints(float radius, float halfCylinder) {
  // A capsule gives 2 poles and 6 rings of 12, 74 points in all; a sphere gives 2 poles and 5
  // rings, 62 points.
  std::vector<glm::vec3> points;
  points.push_back({0.f, -halfCylinder - radius, 0.f});
  auto ring = [&](float y, float ringRadius) {
    for (int s = 0; s < kRoundSegments; ++s) {
      float a = 2.f * glm::pi<float>() * float(s) / float(kRoundSegments);
      points.push_back({ringRadius * std::cos(a), y, ringRadius * std::sin(a)});
    }
  };
  // Climbs from near the pole to the equator at 60, 30 and 0 degrees below it. The first ring has
  // half the radius and lies 0.866 radii under the cap's centre.
  for (int r = 1; r <= kCapRings; ++r) {
    float a = glm::half_pi<float>() * (1.f - float(r) / float(kCapRings));
    ring(-halfCylinder - radius * std::sin(a), radius * std::cos(a));
  }
  if (halfCylinder > 0.f) {
    // Starts at 0 so that the upper cap has its own equator; the band between the two equators
    // forms the cylinder's side.
    for (int r = 0; r < kCapRings; ++r) {
      float a = glm::half_pi<float>() * float(r) / float(kCapRings);
      ring(halfCylinder + radius * std::sin(a), radius * std::cos(a));
    }
  } else {
    // Starts at 1 because the bottom half already placed the shared equator, and a second one
    // would give a band of zero-area triangles.
    for (int r = 1; r < kCapRings; ++r) {
      float a = glm::half_pi<float>() * float(r) / float(kCapRings);
      ring(radius * std::sin(a), radius * std::cos(a));
    }
  }
  points.push_back({0.f, halfCylinder + radius, 0.f});
  return points;
}

// Has to make the same halfCylinder test as roundShapePoints, or the indices would not match the
// points.
int roundShapeRingCount(float halfCylinder) { return halfCylinder > 0.f ? 2 * kCapRings : 2 * kCapRings - 1; }

// Triangles of the point layout above, wound outward.
std::vector<int> roundShapeIndices(int rings) {
  std::vector<int> indices;
  int last = 1 + rings * kRoundSegments;
  // The modulo closes each ring: at(0, 12) is 1 again, the same point as at(0, 0). Index 0 is the
  // bottom pole, hence the leading 1.
  auto at = [](int ring, int s) { return 1 + ring * kRoundSegments + s % kRoundSegments; };
  for (int s = 0; s < kRoundSegments; ++s) indices.insert(indices.end(), {0, at(0, s), at(0, s + 1)});
  for (int r = 0; r + 1 < rings; ++r) {
    for (int s = 0; s < kRoundSegments; ++s) {
      indices.insert(indices.end(), {at(r, s), at(r + 1, s), at(r + 1, s + 1)});
      indices.insert(indices.end(), {at(r, s), at(r + 1, s + 1), at(r, s + 1)});
    }
  }
  for (int s = 0; s < kRoundSegments; ++s) {
    // The ring points run in the opposite order to the bottom fan, because this one is seen from
    // above.
    indices.insert(indices.end(), {last, at(rings - 1, s + 1), at(rings - 1, s)});
  }
  return indices;
}

// Corners 0 to 3 go round the -z face and 4 to 7 round the +z face in the same order, so corner i
// + 4 lies opposite corner i. boxIndices and the edge list in appendWireLines depend on this
// order.
const std::vector<glm::vec3>& unitBoxCorners() {
  static const std::vector<glm::vec3> corners = {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1},
                                                 {-1, -1, 1},  {1, -1, 1},  {1, 1, 1},  {-1, 1, 1}};
  return corners;
}

const std::vector<int>& boxIndices() {
  static const std::vector<int> indices = {
      0, 2, 1, 0, 3, 2,  // -z
      4, 5, 6, 4, 6, 7,  // +z
      0, 1, 5, 0, 5, 4,  // -y
      3, 7, 6, 3, 6, 2,  // +y
      0, 4, 7, 0, 7, 3,  // -x
      1, 2, 6, 1, 6, 5,  // +x
  };
  return indices;
}

}  // namespace

// Lives on the heap so that its address survives a move of the CollisionShape: Bullet holds
// pointers to triangles and into both vectors, which must not be resized once the shape is built.
struct CollisionShape::MeshData {
  std::vector<glm::vec3> vertices;
  std::vector<int> indices;
  btTriangleIndexVertexArray triangles;
};

// Defaulted here, where MeshData is a complete type, as destroying the pointer to it requires.
CollisionShape::CollisionShape() = default;
CollisionShape::CollisionShape(CollisionShape&&) noexcept = default;
CollisionShape& CollisionShape::operator=(CollisionShape&&) noexcept = default;
CollisionShape::~CollisionShape() = default;

CollisionShape CollisionShape::box(glm::vec3 halfExtents) {
  CollisionShape shape;
  shape.kind_ = ShapeKind::Box;
  // Signs are dropped and thin sides raised: (-2, 0, 1) becomes (2, 0.001, 1).
  shape.halfExtents_ = glm::max(glm::abs(halfExtents), glm::vec3(kMinSize));
  shape.shape_ = std::make_unique<btBoxShape>(bullet::toBt(shape.halfExtents_));
  return shape;
}

CollisionShape CollisionShape::sphere(float radius) {
  CollisionShape shape;
  shape.kind_ = ShapeKind::Sphere;
  shape.radius_ = std::max(std::abs(radius), kMinSize);
  // Makes halfCylinder exactly 0 in appendTriangles, which selects the sphere layout.
  shape.height_ = 2.f * shape.radius_;
  shape.shape_ = std::make_unique<btSphereShape>(shape.radius_);
  return shape;
}

CollisionShape CollisionShape::capsule(float radius, float height) {
  CollisionShape shape;
  shape.kind_ = ShapeKind::Capsule;
  shape.radius_ = std::max(std::abs(radius), kMinSize);
  // The total height cannot be less than the two caps. Radius 0.5 and height 1.8 leave 0.8 between
  // the cap centres; height 0.6 is raised to 1.0 and leaves 0, a sphere.
  shape.height_ = std::max(std::abs(height), 2.f * shape.radius_);
  // Bullet's capsule height is the distance between the cap centres.
  shape.shape_ = std::make_unique<btCapsuleShape>(shape.radius_, shape.height_ - 2.f * shape.radius_);
  return shape;
}

CollisionShape CollisionShape::mesh(std::vector<glm::vec3> vertices, std::vector<int> indices, glm::vec3 scale) {
  assert(!indices.empty() && indices.size() % 3 == 0);
  assert(
      std::all_of(indices.begin(), indices.end(), [&](int i) { return i >= 0 && std::size_t(i) < vertices.size(); }));
  CollisionShape shape;
  shape.kind_ = ShapeKind::Mesh;
  shape.meshScale_ = scale;
  shape.mesh_ = std::make_unique<MeshData>();
  MeshData& data = *shape.mesh_;
  data.vertices = std::move(vertices);
  data.indices = std::move(indices);
  // Describes the arrays to Bullet without copying them: three ints per triangle and tightly
  // packed float vertices.
  btIndexedMesh part;
  part.m_numTriangles = int(data.indices.size() / 3);
  part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(data.indices.data());
  part.m_triangleIndexStride = 3 * sizeof(int);
  part.m_numVertices = int(data.vertices.size());
  part.m_vertexBase = reinterpret_cast<const unsigned char*>(data.vertices.data());
  part.m_vertexStride = sizeof(glm::vec3);
  part.m_indexType = PHY_INTEGER;
  part.m_vertexType = PHY_FLOAT;
  data.triangles.addIndexedMesh(part, PHY_INTEGER);
  auto meshShape = std::make_unique<btBvhTriangleMeshShape>(&data.triangles, true);
  // The stored vertices stay unscaled. Bullet scales its own view of them, and appendTriangles
  // applies meshScale_ to match.
  if (scale != glm::vec3(1.f)) meshShape->setLocalScaling(bullet::toBt(scale));
  shape.shape_ = std::move(meshShape);
  return shape;
}

void CollisionShape::appendTriangles(const glm::vec3& position, const glm::quat& rotation,
                                     std::vector<glm::vec3>& vertices, std::vector<int>& indices) const {
  auto append = [&](const std::vector<glm::vec3>& local, glm::vec3 scale, const std::vector<int>& localIndices) {
    // Indices are shifted past what the caller already has: with 8 vertices present, local index 0
    // becomes 8.
    int base = int(vertices.size());
    for (const glm::vec3& v : local) vertices.push_back(position + rotation * (v * scale));
    for (int i : localIndices) indices.push_back(base + i);
  };
  switch (kind_) {
    case ShapeKind::Box: appendBoxTriangles(position, rotation, halfExtents_, vertices, indices); break;
    case ShapeKind::Sphere:
    case ShapeKind::Capsule: {
      float halfCylinder = 0.5f * height_ - radius_;
      // Radius and height are already in final units, so the scale is 1; only meshes carry a
      // separate one.
      append(roundShapePoints(radius_, halfCylinder), glm::vec3(1.f),
             roundShapeIndices(roundShapeRingCount(halfCylinder)));
      break;
    }
    case ShapeKind::Mesh: append(mesh_->vertices, meshScale_, mesh_->indices); break;
  }
}

void CollisionShape::appendBoxTriangles(const glm::vec3& center, const glm::quat& rotation,
                                        const glm::vec3& halfExtents, std::vector<glm::vec3>& vertices,
                                        std::vector<int>& indices) {
  int base = int(vertices.size());
  for (const glm::vec3& corner : unitBoxCorners()) vertices.push_back(center + rotation * (corner * halfExtents));
  for (int i : boxIndices()) indices.push_back(base + i);
}

void CollisionShape::appendWireLines(const glm::vec3& position, const glm::quat& rotation,
                                     std::vector<glm::vec3>& lines) const {
  std::vector<glm::vec3> vertices;
  std::vector<int> indices;
  const auto vertex = [&](std::size_t at) { return vertices[static_cast<std::size_t>(indices[at])]; };
  // Writes 24 points, two per edge: the -z loop, the +z loop, then the four edges joining them.
  if (kind_ == ShapeKind::Box) {
    // Twelve edges, not the diagonals of the faces' triangles.
    static const std::size_t edges[] = {0, 1, 1, 2, 2, 3, 3, 0, 4, 5, 5, 6, 6, 7, 7, 4, 0, 4, 1, 5, 2, 6, 3, 7};
    for (std::size_t i : edges) lines.push_back(position + rotation * (unitBoxCorners()[i] * halfExtents_));
    return;
  }
  appendTriangles(position, rotation, vertices, indices);
  // Each triangle writes its three sides as point pairs, 0-1, 1-2 and 2-0, so a side shared by two
  // triangles is written twice.
  for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
    for (std::size_t e = 0; e < 3; ++e) {
      lines.push_back(vertex(t + e));
      lines.push_back(vertex(t + (e + 1) % 3));
    }
  }
}

}  // namespace sl
