/*
 * Converts clear modes, materials and render textures between scene-file JSON and their C++
 * values. Each read() checks the shape of the JSON, reports a mismatch through the LoadContext and
 * otherwise stores the value, while each write() gives the JSON back, with an empty pointer
 * becoming null. Materials are handed on to MaterialLibrary; render textures are parsed here key
 * by key.
 */
#include "platform/render/RenderFieldCodecs.h"

#include <array>

#include "platform/render/MaterialLibrary.h"

namespace sl {
namespace {
// Indexed by ClearMode's numeric value in both directions, so the order must match the enum's, and
// a new mode needs its name at the same position.
constexpr std::array<const char*, 4> kClearModes = {"Sky", "Color", "DepthOnly", "Nothing"};
}

void FieldCodec<ClearMode>::read(const Json& j, ClearMode& v, LoadContext& c) {
  if (j.is_string())
    for (std::size_t i = 0; i < kClearModes.size(); ++i)
      if (j.get<std::string>() == kClearModes[i]) {
        v = static_cast<ClearMode>(i);
        return;
      }
  c.expected("one of \"Sky\", \"Color\", \"DepthOnly\", \"Nothing\"", j);
}

Json FieldCodec<ClearMode>::write(ClearMode v) { return kClearModes[static_cast<std::size_t>(v)]; }

void FieldCodec<std::shared_ptr<Material>>::read(const Json& j, std::shared_ptr<Material>& v, LoadContext& c) {
  if (j.is_null()) {
    v.reset();
  } else if (j.is_string()) {
    // A ContentError is turned into a load failure here, so the report carries the material's name
    // and the place in the file.
    try {
      v = MaterialLibrary::shared(j.get<std::string>());
    } catch (const ContentError& error) {
      c.fail("material \"" + j.get<std::string>() + "\": " + error.what());
    }
  } else if (j.is_object()) {
    // An inline object makes a material of this field's own, while a name goes through the shared
    // lookup above.
    auto material = std::make_shared<Material>();
    MaterialLibrary::read(j, *material, c);
    v = std::move(material);
  } else {
    c.expected("a material name or a material object", j);
  }
}

Json FieldCodec<std::shared_ptr<Material>>::write(const std::shared_ptr<Material>& v) {
  return v ? MaterialLibrary::write(*v) : Json();
}

void FieldCodec<std::shared_ptr<RenderTexture>>::read(const Json& j, std::shared_ptr<RenderTexture>& v,
                                                      LoadContext& c) {
  if (j.is_null()) {
    v.reset();
    return;
  }
  if (!j.is_object()) c.expected("a render texture ({\"width\": W, \"height\": H}) or null", j);
  // Zero stands for "not given": a given size is at least 1, so the check after the loop can tell
  // a missing one.
  int width = 0, height = 0, depthBits = 24;
  std::string name = "RenderTexture";
  for (auto it = j.begin(); it != j.end(); ++it) {
    LoadContext::Step step(c, it.key());
    if (it.key() == "width" || it.key() == "height") {
      // Past this a driver refuses the framebuffer, and the memory would be a fault anyway.
      if (!it->is_number_integer() || it->get<long long>() < 1 || it->get<long long>() > 8192)
        c.expected("a whole number of pixels from 1 to 8192", *it);
      (it.key() == "width" ? width : height) = it->get<int>();
    } else if (it.key() == "depthBits") {
      if (!it->is_number_integer() || (*it != 0 && *it != 16 && *it != 24 && *it != 32))
        c.expected("0, 16, 24 or 32", *it);
      depthBits = it->get<int>();
    } else if (it.key() == "name") {
      FieldCodec<std::string>::read(*it, name, c);
    } else {
      c.fail("unknown key; a render texture has width, height, depthBits and name");
    }
  }
  if (width == 0 || height == 0) c.fail("a render texture needs both a width and a height");
  // Building the object makes no GL calls, so a scene with render textures also loads headless.
  v = std::make_shared<RenderTexture>(width, height, depthBits, name);
}

Json FieldCodec<std::shared_ptr<RenderTexture>>::write(const std::shared_ptr<RenderTexture>& v) {
  if (!v) return Json();
  return {{"width", v->width()}, {"height", v->height()}, {"depthBits", v->depthBits()}, {"name", v->name()}};
}

}  // namespace sl
