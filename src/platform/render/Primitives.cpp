#include "platform/render/Primitives.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <mutex>

#include "platform/engine/HeightGrid.h"
#include "platform/render/Mesh.h"

namespace sl {
namespace {

constexpr std::array<std::string_view, 6> kNames = {"Box", "Sphere", "Capsule", "Cylinder", "Plane", "Quad"};

// Rings of a surface of revolution about y, from top to bottom: radius, height, and the normal
// in the (radial, y) plane.
struct Ring {
  float radius;
  float y;
  glm::vec2 normal;
};

// Makes every triangle face the way its vertex normals point, so generators need not track
// winding; zero-area triangles (at the poles) are dropped.
void orient(MeshData& mesh) {
  std::vector<std::uint32_t> kept;
  kept.reserve(mesh.indices.size());
  for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    std::uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
    const glm::vec3 pa = mesh.vertices[a].position;
    const glm::vec3 cross = glm::cross(mesh.vertices[b].position - pa, mesh.vertices[c].position - pa);
    if (glm::dot(cross, cross) < 1e-12f) continue;
    const glm::vec3 normal = mesh.vertices[a].normal + mesh.vertices[b].normal + mesh.vertices[c].normal;
    // Left-handed: a counter-clockwise triangle seen from the front has cross(b-a, c-a) pointing
    // away from the viewer, against its normal.
    if (glm::dot(cross, normal) > 0) std::swap(b, c);
    kept.insert(kept.end(), {a, b, c});
  }
  mesh.indices = std::move(kept);
}

void addQuad(MeshData& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
  mesh.indices.insert(mesh.indices.end(), {a, b, c, a, c, d});
}

void lathe(MeshData& mesh, const std::vector<Ring>& rings, int segments) {
  const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
  for (std::size_t r = 0; r < rings.size(); ++r) {
    const float v = 1.f - float(r) / float(rings.size() - 1);
    for (int s = 0; s <= segments; ++s) {
      const float u = float(s) / float(segments);
      const float angle = u * glm::two_pi<float>();
      const glm::vec3 radial{std::cos(angle), 0.f, std::sin(angle)};
      const Ring& ring = rings[r];
      mesh.vertices.push_back({radial * ring.radius + glm::vec3(0, ring.y, 0),
                               glm::normalize(radial * ring.normal.x + glm::vec3(0, ring.normal.y, 0)),
                               {u, v}});
    }
  }
  const auto row = static_cast<std::uint32_t>(segments + 1);
  for (std::uint32_t r = 0; r + 1 < rings.size(); ++r)
    for (std::uint32_t s = 0; s < std::uint32_t(segments); ++s) {
      const std::uint32_t a = first + r * row + s;
      addQuad(mesh, a, a + 1, a + row + 1, a + row);
    }
}

// Rings of a hemisphere cap of the given radius centred at height y, from pole to equator.
void hemisphere(std::vector<Ring>& rings, float radius, float centreY, bool top, int steps) {
  for (int i = 0; i <= steps; ++i) {
    const float t = float(top ? i : steps - i) / float(steps);
    const float polar = t * glm::half_pi<float>();
    const float sign = top ? 1.f : -1.f;
    const glm::vec2 normal{std::sin(polar), sign * std::cos(polar)};
    rings.push_back({radius * normal.x, centreY + radius * normal.y, normal});
  }
}

void disc(MeshData& mesh, float radius, float y, float normalY, int segments) {
  const auto centre = static_cast<std::uint32_t>(mesh.vertices.size());
  mesh.vertices.push_back({{0, y, 0}, {0, normalY, 0}, {0.5f, 0.5f}});
  for (int s = 0; s <= segments; ++s) {
    const float angle = float(s) / float(segments) * glm::two_pi<float>();
    const glm::vec2 c{std::cos(angle), std::sin(angle)};
    mesh.vertices.push_back({{c.x * radius, y, c.y * radius}, {0, normalY, 0}, c * 0.5f + 0.5f});
  }
  for (std::uint32_t s = 0; s < std::uint32_t(segments); ++s)
    mesh.indices.insert(mesh.indices.end(), {centre, centre + 1 + s, centre + 2 + s});
}

// A flat rectangle centred at `centre`: u runs along `right`, v along `up`, both full lengths.
void rectangle(MeshData& mesh, glm::vec3 centre, glm::vec3 right, glm::vec3 up, glm::vec3 normal) {
  const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
  mesh.vertices.push_back({centre - right * 0.5f - up * 0.5f, normal, {0, 0}});
  mesh.vertices.push_back({centre + right * 0.5f - up * 0.5f, normal, {1, 0}});
  mesh.vertices.push_back({centre + right * 0.5f + up * 0.5f, normal, {1, 1}});
  mesh.vertices.push_back({centre - right * 0.5f + up * 0.5f, normal, {0, 1}});
  addQuad(mesh, first, first + 1, first + 2, first + 3);
}

MeshData box() {
  MeshData mesh;
  const glm::vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const glm::vec3& n : normals) {
    // Seen from outside, u runs right and v up; top and bottom faces put v along z.
    const glm::vec3 up = std::abs(n.y) > 0.5f ? glm::vec3(0, 0, n.y > 0 ? 1 : -1) : glm::vec3(0, 1, 0);
    rectangle(mesh, n * 0.5f, glm::cross(n, up), up, n);
  }
  return mesh;
}

MeshData sphere(int segments) {
  std::vector<Ring> rings;
  hemisphere(rings, 0.5f, 0.f, true, segments / 4);
  rings.pop_back();  // the equator is shared by both halves
  hemisphere(rings, 0.5f, 0.f, false, segments / 4);
  MeshData mesh;
  lathe(mesh, rings, segments);
  return mesh;
}

MeshData capsule(int segments) {
  std::vector<Ring> rings;
  hemisphere(rings, 0.5f, 0.5f, true, segments / 4);
  hemisphere(rings, 0.5f, -0.5f, false, segments / 4);
  MeshData mesh;
  lathe(mesh, rings, segments);
  return mesh;
}

MeshData cylinder(int segments) {
  MeshData mesh;
  lathe(mesh, {{0.5f, 1.f, {1, 0}}, {0.5f, -1.f, {1, 0}}}, segments);
  disc(mesh, 0.5f, 1.f, 1.f, segments);
  disc(mesh, 0.5f, -1.f, -1.f, segments);
  return mesh;
}

MeshData plane() {
  MeshData mesh;
  rectangle(mesh, {0, 0, 0}, {10, 0, 0}, {0, 0, 10}, {0, 1, 0});
  return mesh;
}

MeshData quad() {
  MeshData mesh;
  rectangle(mesh, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1});
  return mesh;
}

bool isRound(PrimitiveType type) {
  return type == PrimitiveType::Sphere || type == PrimitiveType::Capsule || type == PrimitiveType::Cylinder;
}

// A face of n segments around and n / 4 rings per quarter, its corners on a sphere of radius r,
// falls short of it at its middle by r (1 - cos^2(pi / n)) = r sin^2(pi / n). Below the radius
// where that gap is one pixel, n segments look round.
float roundEnoughUpToPixels(int segments) {
  const float s = std::sin(glm::pi<float>() / float(segments));
  return 1.f / (s * s);
}

}  // namespace

MeshData Primitives::generate(PrimitiveType type, int segments) {
  segments = std::max(8, segments / 4 * 4);
  MeshData mesh;
  switch (type) {
    case PrimitiveType::Box: mesh = box(); break;
    case PrimitiveType::Sphere: mesh = sphere(segments); break;
    case PrimitiveType::Capsule: mesh = capsule(segments); break;
    case PrimitiveType::Cylinder: mesh = cylinder(segments); break;
    case PrimitiveType::Plane: mesh = plane(); break;
    case PrimitiveType::Quad: mesh = quad(); break;
  }
  orient(mesh);
  return mesh;
}

MeshData Primitives::heightGrid(const HeightGrid& grid) {
  MeshData mesh;
  std::vector<glm::vec3> points;
  std::vector<int> triangles;
  grid.appendTriangles(points, triangles);
  const auto at = [&](int column, int row) {
    return points[size_t(std::clamp(row, 0, grid.rows - 1)) * size_t(grid.columns) +
                  size_t(std::clamp(column, 0, grid.columns - 1))];
  };
  for (int row = 0; row < grid.rows; ++row)
    for (int column = 0; column < grid.columns; ++column) {
      // Central differences (one-sided at the border) give the slope along each axis.
      const glm::vec3 alongX = at(column + 1, row) - at(column - 1, row);
      const glm::vec3 alongZ = at(column, row + 1) - at(column, row - 1);
      const glm::vec3 p = at(column, row);
      mesh.vertices.push_back({p, glm::normalize(glm::cross(alongZ, alongX)), {p.x / 4.f, p.z / 4.f}});
    }
  for (int i : triangles) mesh.indices.push_back(std::uint32_t(i));
  orient(mesh);
  return mesh;
}

std::shared_ptr<Mesh> Primitives::mesh(PrimitiveType type) {
  // Scenes load on a background thread too; the meshes themselves are CPU data until drawn.
  static std::mutex mutex;
  static std::array<std::shared_ptr<Mesh>, kNames.size()> meshes;
  std::lock_guard lock(mutex);
  auto& slot = meshes[static_cast<std::size_t>(type)];
  if (!slot) {
    slot = std::make_shared<Mesh>(std::string(name(type)), generate(type));
    if (isRound(type)) {
      std::vector<Mesh::Detail> coarser;
      for (int segments : kCoarserSegments)
        coarser.push_back({roundEnoughUpToPixels(segments),
                           std::make_shared<Mesh>(std::string(name(type)) + " " + std::to_string(segments),
                                                  generate(type, segments))});
      slot->setCoarserDetails(std::move(coarser));
    }
  }
  return slot;
}

std::string_view Primitives::name(PrimitiveType type) { return kNames[static_cast<std::size_t>(type)]; }

std::optional<PrimitiveType> Primitives::parse(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return static_cast<PrimitiveType>(i);
  return std::nullopt;
}

}  // namespace sl
