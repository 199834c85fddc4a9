#pragma once
#include <cstdint>
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/MeshData.h"

namespace sl {

// What each drawn copy of a mesh carries: the renderer batches copies into one instanced draw.
struct InstanceData {
  glm::mat4 model;
  glm::mat3 normalMatrix;
  glm::vec4 color;
};

// Triangles in main memory, uploaded to the GPU the first time they are drawn, so meshes can be
// made (and inspected) headless.
class Mesh {
public:
  Mesh(std::string name, MeshData data);
  ~Mesh();
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;

  const std::string& name() const { return name_; }
  const MeshData& data() const { return data_; }
  // Bounding sphere in the mesh's own space.
  glm::vec3 boundsCentre() const { return boundsCentre_; }
  float boundsRadius() const { return boundsRadius_; }

  // A coarser version of this mesh that looks the same while the mesh's bounding sphere covers
  // at most `maxRadiusPixels` on screen (its outline then stays within about a pixel).
  struct Detail {
    float maxRadiusPixels;
    std::shared_ptr<Mesh> mesh;
  };
  // Coarsest first.
  void setCoarserDetails(std::vector<Detail> details) { coarser_ = std::move(details); }
  // The coarsest version good enough at that on-screen radius: this mesh when none is coarser.
  Mesh* forRadiusInPixels(float pixels);

  // Draws `count` copies whose InstanceData sit in GpuContext::instanceBuffer() from `first`.
  void drawInstances(int first, int count);

private:
  void upload();

  std::string name_;
  MeshData data_;
  std::vector<Detail> coarser_;
  glm::vec3 boundsCentre_{0};
  float boundsRadius_ = 0;
  unsigned vao_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
  std::uint32_t generation_ = 0;
};

}  // namespace sl
