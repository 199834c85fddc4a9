/*
 * Keeps the state of one GL context in file-level variables that begin sets up and end tears down.
 */
#include "platform/render/GpuContext.h"

#include <epoxy/gl.h>

namespace sl {
namespace {
bool active_ = false;
bool gles_ = false;
std::uint32_t generation_ = 0;
GLuint instanceBuffer_ = 0;
}  // namespace

void GpuContext::begin(bool gles) {
  active_ = true;
  gles_ = gles;
  ++generation_;
  glGenBuffers(1, &instanceBuffer_);
}

void GpuContext::end() {
  if (!active_) return;
  glDeleteBuffers(1, &instanceBuffer_);
  instanceBuffer_ = 0;
  active_ = false;
  // Counting up here too makes names from the ended context stale at once, so a Mesh destroyed
  // later skips its deletes.
  ++generation_;
}

bool GpuContext::active() { return active_; }
std::uint32_t GpuContext::generation() { return generation_; }
bool GpuContext::gles() { return gles_; }
unsigned GpuContext::instanceBuffer() { return instanceBuffer_; }

}  // namespace sl
