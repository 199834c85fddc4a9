#pragma once
#include <memory>
#include <string>

#include "platform/engine/FieldCodec.h"
#include "platform/render/CameraView.h"
#include "platform/render/Material.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderTexture.h"

// How the renderer's field types read from scene files: enums by name, materials by the name
// of a shared material or as an inline object, render textures as their size.
namespace sl {

template <>
struct FieldCodec<PrimitiveType> {
  static void read(const Json& j, PrimitiveType& v, LoadContext& c) {
    auto parsed = j.is_string() ? Primitives::parse(j.get<std::string>()) : std::nullopt;
    if (!parsed) c.expected("one of \"Box\", \"Sphere\", \"Capsule\", \"Cylinder\", \"Plane\", \"Quad\"", j);
    // Needs expected() to leave by exception, since an empty optional must not be dereferenced.
    v = *parsed;
  }
  static Json write(PrimitiveType v) { return std::string(Primitives::name(v)); }
};

template <>
struct FieldCodec<ShaderKind> {
  // A value that is not a string takes the same path as an unknown name.
  static void read(const Json& j, ShaderKind& v, LoadContext& c) {
    auto parsed = j.is_string() ? Material::parseShader(j.get<std::string>()) : std::nullopt;
    if (!parsed) c.expected("one of \"Lit\", \"Unlit\", \"Transparent\"", j);
    v = *parsed;
  }
  static Json write(ShaderKind v) { return std::string(Material::shaderName(v)); }
};

template <>
struct FieldCodec<ClearMode> {
  static void read(const Json& j, ClearMode& v, LoadContext& c);
  static Json write(ClearMode v);
};

template <>
struct FieldCodec<std::shared_ptr<Material>> {
  static void read(const Json& j, std::shared_ptr<Material>& v, LoadContext& c);
  static Json write(const std::shared_ptr<Material>& v);
};

// A new render texture: {"width": 2048, "height": 1024, "depthBits": 24, "name": "Plates"}; only
// the size is required (depth 24 unless given). Null is none.
template <>
struct FieldCodec<std::shared_ptr<RenderTexture>> {
  static void read(const Json& j, std::shared_ptr<RenderTexture>& v, LoadContext& c);
  static Json write(const std::shared_ptr<RenderTexture>& v);
};

}  // namespace sl
