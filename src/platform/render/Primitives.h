#pragma once
#include <memory>
#include <optional>
#include <string_view>

#include "platform/render/MeshData.h"

namespace sl {

class HeightGrid;
class Mesh;

enum class PrimitiveType { Box, Sphere, Capsule, Cylinder, Plane, Quad };

// Meshes generated in code, centred on the origin, with normals and UVs:
// Box 1 x 1 x 1; Sphere diameter 1; Capsule and Cylinder diameter 1, height 2, along y;
// Plane 10 x 10 on xz facing +y; Quad 1 x 1 on xy facing -z (towards a camera looking down +z).
class Primitives {
public:
  // Round shapes are cut into this many segments around their axis (a multiple of 4, at least
  // 8); the shared meshes carry coarser versions for when they cover few pixels.
  static constexpr int kSegments = 24;
  static constexpr int kCoarserSegments[] = {8, 12};

  static MeshData generate(PrimitiveType type, int segments = kSegments);
  // One shared mesh per type, generated on first use, with its coarser details; safe from any
  // thread.
  static std::shared_ptr<Mesh> mesh(PrimitiveType type);

  // A terrain's surface from its height grid, in the grid's axes, lit by per-point normals; the
  // texture repeats every 4 units.
  static MeshData heightGrid(const HeightGrid& grid);

  // "Box", "Sphere", "Capsule", "Cylinder", "Plane", "Quad".
  static std::string_view name(PrimitiveType type);
  static std::optional<PrimitiveType> parse(std::string_view name);
};

}  // namespace sl
