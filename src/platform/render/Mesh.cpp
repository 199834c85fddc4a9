/*
 * Keeps triangles in main memory and draws many copies of them with one instanced call. The
 * constructor needs no GL: it only computes a bounding sphere, and drawInstances() uploads on
 * first use or when the GL context has changed since. Each upload records the context generation,
 * which later decides whether the GL names may still be used or deleted. Per-copy data comes from
 * the buffer shared through GpuContext, so the caller must have filled it before drawing.
 */
#include "platform/render/Mesh.h"

#include <epoxy/gl.h>

#include <cstddef>
#include <glm/geometric.hpp>

#include "platform/render/GpuContext.h"

namespace sl {
namespace {

// `base` is a byte offset into the instance buffer. The vertex array being set up must already be
// bound, as it is what stores these pointers.
void pointInstanceAttributes(std::size_t base) {
  glBindBuffer(GL_ARRAY_BUFFER, GpuContext::instanceBuffer());
  const auto at = [base](std::size_t offset) { return reinterpret_cast<void*>(base + offset); };
  // An attribute holds at most four floats, so a matrix takes one location per column: model
  // column 2 goes to location 5, 32 bytes past the start of `model`.
  for (GLuint column = 0; column < 4; ++column)
    glVertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                          at(offsetof(InstanceData, model) + column * sizeof(glm::vec4)));
  for (GLuint column = 0; column < 3; ++column)
    glVertexAttribPointer(7 + column, 3, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                          at(offsetof(InstanceData, normalMatrix) + column * sizeof(glm::vec3)));
  glVertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData), at(offsetof(InstanceData, color)));
}

}  // namespace

Mesh::Mesh(std::string name, MeshData data) : name_(std::move(name)), data_(std::move(data)) {
  // Without vertices there is no first position to start from; centre and radius stay 0.
  if (data_.vertices.empty()) return;
  glm::vec3 lo = data_.vertices[0].position, hi = lo;
  for (const Vertex& v : data_.vertices) {
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
  }
  // The sphere is centred on the bounding box and reaches the farthest vertex. It encloses every
  // vertex but need not be the smallest such sphere.
  boundsCentre_ = (lo + hi) * 0.5f;
  for (const Vertex& v : data_.vertices)
    boundsRadius_ = std::max(boundsRadius_, glm::distance(v.position, boundsCentre_));
}

Mesh* Mesh::forRadiusInPixels(float pixels) {
  // The order of the list matters: the first limit that fits wins. With limits 10 and 40, a radius
  // of 25 skips the first, takes the second, and 50 falls through to this mesh.
  for (const Detail& detail : coarser_)
    if (pixels <= detail.maxRadiusPixels) return detail.mesh.get();
  return this;
}

Mesh::~Mesh() {
  // Names from an earlier context died with it; the same numbers could now belong to another
  // mesh's objects.
  if (!vao_ || generation_ != GpuContext::generation()) return;
  glDeleteVertexArrays(1, &vao_);
  glDeleteBuffers(1, &vertexBuffer_);
  glDeleteBuffers(1, &indexBuffer_);
}

void Mesh::upload() {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vertexBuffer_);
  glGenBuffers(1, &indexBuffer_);
  glBindVertexArray(vao_);

  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data_.vertices.size() * sizeof(Vertex)), data_.vertices.data(),
               GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, position));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, normal));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, uv));

  // Locations 3-6 model matrix columns, 7-9 normal matrix columns, 10 colour; one per copy.
  for (GLuint location = 3; location <= 10; ++location) {
    glEnableVertexAttribArray(location);
    glVertexAttribDivisor(location, 1);
  }
  // Offset 0 is provisional, since drawInstances() points these attributes again before each draw.
  pointInstanceAttributes(0);

  // The index buffer binding is part of the vertex array's state, so it must be made while the
  // array is bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(data_.indices.size() * sizeof(std::uint32_t)), data_.indices.data(),
               GL_STATIC_DRAW);
  glBindVertexArray(0);
  generation_ = GpuContext::generation();
}

void Mesh::drawInstances(int first, int count) {
  if (data_.indices.empty() || count <= 0) return;
  // After a context change the old names are simply overwritten by upload(), not deleted.
  if (!vao_ || generation_ != GpuContext::generation()) upload();
  glBindVertexArray(vao_);
  // GLES 3.0 has no base-instance draw, so the copies' attributes are re-pointed at `first`.
  pointInstanceAttributes(std::size_t(first) * sizeof(InstanceData));
  glDrawElementsInstanced(GL_TRIANGLES, GLsizei(data_.indices.size()), GL_UNSIGNED_INT, nullptr, count);
  glBindVertexArray(0);
}

}  // namespace sl
