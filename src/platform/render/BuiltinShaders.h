#pragma once
#include "platform/render/ShaderProgram.h"

namespace sl {

// The renderer's programs. Vertex inputs: 0 position, 1 normal, 2 uv, 3-6 model matrix,
// 7-9 normal matrix, 10 colour (the last three per instance).
class BuiltinShaders {
public:
  BuiltinShaders();

  // Directional light with shadows, ambient, fog.
  ShaderProgram lit;
  // Colour x texture with fog; also the transparent shader, with blending on.
  ShaderProgram unlit;
  // Depth only, from the light.
  ShaderProgram shadow;
  // The sky gradient, a full-screen triangle behind everything.
  ShaderProgram sky;

  // Compiles every program now; throws std::runtime_error naming the first that fails.
  void compileAll();
};

}  // namespace sl
