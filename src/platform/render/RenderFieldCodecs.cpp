/*
 * Converts clear modes and materials between JSON and their in-memory form, reporting input of the
 * wrong kind through the load context.
 */
#include "platform/render/RenderFieldCodecs.h"

#include <array>

#include "platform/render/MaterialLibrary.h"

namespace sl {
namespace {
// Indexed by the enum's value in both directions, so the order has to match ClearMode.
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
    // Catches the library's error to put the material's name in front of its message.
    try {
      v = MaterialLibrary::shared(j.get<std::string>());
    } catch (const ContentError& error) {
      c.fail("material \"" + j.get<std::string>() + "\": " + error.what());
    }
  } else if (j.is_object()) {
    // Filled as a separate object and assigned last, so v keeps its old material if reading
    // throws.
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

}  // namespace sl
