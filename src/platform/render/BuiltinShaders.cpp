/*
 * Holds the GLSL sources for lit and unlit meshes, the shadow map pass and the sky, and joins them
 * into four programs. The mesh vertex stages share one block of per-vertex and per-instance
 * inputs, and the lit and unlit fragment stages share the fog function. The names of uniforms and
 * varyings are the only link between the pieces, so a rename must be made in both stages and in
 * the code that sets them.
 */
#include "platform/render/BuiltinShaders.h"

#include <string>

namespace sl {
namespace {

// Written in the subset GLSL 3.30 core and GLSL ES 3.00 share; ShaderProgram adds the version.
const char* const kMeshInputs = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;
layout(location = 7) in mat3 aNormalMatrix;
layout(location = 10) in vec4 aColor;
uniform mat4 uViewProjection;
)";

// No divide by w follows, so uShadowMatrix must be affine and must map straight into the 0 to 1
// range that the fragment stage tests and samples.
const char* const kLitVertex = R"(
uniform mat4 uShadowMatrix;
uniform float uShadowNormalOffset;
out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec3 vShadowPos;
void main() {
  vec4 world = aModel * vec4(aPosition, 1.0);
  vWorldPos = world.xyz;
  vNormal = aNormalMatrix * aNormal;
  vUv = aUv;
  vColor = aColor;
  // Pushing the lookup point out along the normal keeps lit faces free of shadow acne.
  vShadowPos = (uShadowMatrix * vec4(world.xyz + normalize(vNormal) * uShadowNormalOffset, 1.0)).xyz;
  gl_Position = uViewProjection * world;
}
)";

const char* const kUnlitVertex = R"(
out vec3 vWorldPos;
out vec2 vUv;
out vec4 vColor;
void main() {
  vec4 world = aModel * vec4(aPosition, 1.0);
  vWorldPos = world.xyz;
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProjection * world;
}
)";

const char* const kFog = R"(
uniform vec3 uCameraPos;
uniform vec3 uFogColor;
uniform vec3 uFog;  // start, end, 1 when on
vec3 applyFog(vec3 color, vec3 worldPos) {
  float d = distance(worldPos, uCameraPos);
  float clear = clamp((uFog.y - d) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
  return mix(color, mix(uFogColor, color, clear), uFog.z);
}
)";

// uToLight must be unit length, as it is used in the dot product unnormalised. Points outside the
// shadow map count as lit, and a fully shadowed one at strength 0.7 keeps 0.3 of the sun. Ambient
// runs from 0.6 for faces pointing down to 1.0 for faces pointing up. Alpha is written as 1,
// whatever the texture holds.
const char* const kLitFragment = R"(
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec3 vShadowPos;
out vec4 fragColor;
uniform sampler2D uMainTex;
uniform sampler2DShadow uShadowMap;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec2 uShadow;  // strength, 1 when on
float sunVisibility() {
  if (uShadow.y < 0.5) return 1.0;
  if (any(lessThan(vShadowPos, vec3(0.0))) || any(greaterThan(vShadowPos, vec3(1.0)))) return 1.0;
  // One bilinear comparison softens the edge over a texel, about a pixel with the map sized to the
  // view; a software renderer pays for every extra lookup on every pixel, branches or not.
  return mix(1.0, texture(uShadowMap, vShadowPos), uShadow.x);
}
void main() {
  vec4 base = texture(uMainTex, vUv) * vColor;
  vec3 n = normalize(vNormal);
  float diffuse = max(dot(n, uToLight), 0.0);
  if (diffuse > 0.0) diffuse *= sunVisibility();
  // Ambient a little brighter from above, so faces turned from the sun still read as shapes.
  vec3 ambient = uAmbient * (0.8 + 0.2 * n.y);
  vec3 color = base.rgb * (ambient + uLightColor * diffuse);
  fragColor = vec4(applyFog(color, vWorldPos), 1.0);
}
)";

// Unlike the lit stage this keeps the texture and tint alpha, so blending can work; fog changes
// only the colour.
const char* const kUnlitFragment = R"(
in vec3 vWorldPos;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
uniform sampler2D uMainTex;
void main() {
  vec4 base = texture(uMainTex, vUv) * vColor;
  fragColor = vec4(applyFog(base.rgb, vWorldPos), base.a);
}
)";

const char* const kShadowVertex = R"(
void main() {
  gl_Position = uViewProjection * (aModel * vec4(aPosition, 1.0));
}
)";

// Depth is written without any colour output, so an empty main is enough.
const char* const kShadowFragment = R"(
void main() {}
)";

// Needs no vertex buffer: vertices 0 to 2 become (-1,-1), (3,-1) and (-1,3), one triangle covering
// the screen. Since z equals w, it lands at the far depth of 1.0, so a depth test must accept
// equal values to show it over a cleared buffer.
const char* const kSkyVertex = R"(
out vec4 vDirection;
uniform mat4 uInverseViewProjection;  // of the camera's rotation only
void main() {
  vec2 ndc = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  // Linear across the screen, so it is interpolated here rather than worked out per pixel.
  vDirection = uInverseViewProjection * vec4(ndc, 0.0, 1.0);
  gl_Position = vec4(ndc, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(
in vec4 vDirection;
out vec4 fragColor;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uSkyGround;
void main() {
  float h = normalize(vDirection.xyz / vDirection.w).y;
  // Pale near the horizon, deepening overhead; the ground side darkens faster.
  float up = 1.0 - h;
  float down = 1.0 + h;
  float down2 = down * down;
  float down4 = down2 * down2;
  vec3 color = h >= 0.0 ? mix(uSkyHorizon, uSkyTop, 1.0 - up * up * up)
                        : mix(uSkyHorizon, uSkyGround, 1.0 - down4 * down4);
  fragColor = vec4(color, 1.0);
}
)";

}  // namespace

// The shared blocks go first because GLSL needs declarations before their use.
BuiltinShaders::BuiltinShaders()
    : lit("Lit", std::string(kMeshInputs) + kLitVertex, std::string(kFog) + kLitFragment),
      unlit("Unlit", std::string(kMeshInputs) + kUnlitVertex, std::string(kFog) + kUnlitFragment),
      shadow("Shadow", std::string(kMeshInputs) + kShadowVertex, kShadowFragment),
      sky("Sky", kSkyVertex, kSkyFragment) {}

void BuiltinShaders::compileAll() {
  for (ShaderProgram* program : {&lit, &unlit, &shadow, &sky}) program->use();
}

}  // namespace sl
