/*
 * Turns material JSON into Material objects and back, and keeps one shared instance per content
 * folder and name. shared() looks in a mutex-guarded cache first; on a miss it reads the file,
 * fills a fresh material through read() and then stores it. Since callers receive the same
 * pointer, a change made through it shows for every holder.
 */
#include "platform/render/MaterialLibrary.h"

#include <map>
#include <mutex>

#include "platform/engine/Content.h"
#include "platform/engine/FieldCodec.h"
#include "platform/render/RenderFieldCodecs.h"

namespace sl {
namespace {

struct Cache {
  std::mutex mutex;
  std::map<std::pair<std::filesystem::path, std::string>, std::shared_ptr<Material>> materials;
};

// Built on first call, which C++ guarantees happens once even when threads race.
Cache& cache() {
  static Cache c;
  return c;
}

// The main texture: a PNG in the content's textures folder.
void readTextureName(const Json& value, Material& material, LoadContext& context) {
  FieldCodec<std::string>::read(value, material.mainTextureName, context);
  if (!Content::isSafeName(material.mainTextureName))
    context.expected("a texture name inside the content's textures folder", value);
}

}  // namespace

std::shared_ptr<Material> MaterialLibrary::shared(const std::string& name) {
  Cache& c = cache();
  // Held through the file read too, so two threads asking for the same name can't build two
  // materials. The mutex is not recursive: nothing called below may come back into shared().
  std::lock_guard lock(c.mutex);
  // The folder is part of the key, so after a switch of content directory the same name loads
  // anew.
  auto key = std::make_pair(Content::directory(), name);
  if (auto it = c.materials.find(key); it != c.materials.end()) return it->second;
  const Json file = Content::readJson("materials", name);
  LoadContext context(Content::displayPath("materials", name));
  if (!file.is_object()) context.expected("an object", file);
  // The file's name is the default; a "name" key inside replaces it.
  auto material = std::make_shared<Material>(name);
  read(file, *material, context);
  // Reached only after a complete read: an exception earlier leaves no entry, and the next call
  // tries the file again.
  c.materials.emplace(key, material);
  return material;
}

void MaterialLibrary::read(const Json& object, Material& material, LoadContext& context) {
  for (auto it = object.begin(); it != object.end(); ++it) {
    // Keeps the current key in the context while its value is read, so errors can say where they
    // arose.
    LoadContext::Step step(context, it.key());
    if (it.key() == "name") FieldCodec<std::string>::read(*it, material.name, context);
    else if (it.key() == "shader") FieldCodec<ShaderKind>::read(*it, material.shader, context);
    else if (it.key() == "color") FieldCodec<glm::vec4>::read(*it, material.color, context);
    else if (it.key() == "texture") readTextureName(*it, material, context);
    else if (it.key() == "textures") {
      if (!it->is_object()) context.expected("an object of texture names by shader name", *it);
      for (auto slot = it->begin(); slot != it->end(); ++slot) {
        LoadContext::Step slotStep(context, slot.key());
        if (slot.key() != Material::kMainTexture)
          context.fail("unknown texture name; the built-in shaders have \"_MainTex\"");
        // Lands in the same field as the plain "texture" key, mainTextureName.
        readTextureName(*slot, material, context);
      }
    } else context.fail("unknown key; a material has name, shader, color, texture and textures");
  }
}

Json MaterialLibrary::write(const Material& material) {
  Json out = {{"name", material.name},
              {"shader", FieldCodec<ShaderKind>::write(material.shader)},
              {"color", FieldCodec<glm::vec4>::write(material.color)}};
  // A texture set in code takes precedence over the stored name, as it does when drawing; with
  // neither, the key is left out.
  if (material.mainTexture) out["texture"] = material.mainTexture->name();
  else if (!material.mainTextureName.empty()) out["texture"] = material.mainTextureName;
  return out;
}

}  // namespace sl
