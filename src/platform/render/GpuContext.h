#pragma once
#include <cstdint>

namespace sl {

// The one GL context the renderer's objects live in. GPU objects remember the generation they
// were created in: one that outlives its window (or meets a new one) recreates or skips deleting
// names instead of touching another context's objects. Main thread only.
class GpuContext {
public:
  // Called by Window once its context is current, and just before it is destroyed.
  static void begin(bool gles);
  static void end();

  static bool active();
  static std::uint32_t generation();
  // True on an OpenGL ES context; shaders then get the ES version line.
  static bool gles();

  // The per-instance attribute buffer every mesh's vertex array reads its model matrices from.
  static unsigned instanceBuffer();
};

}  // namespace sl
