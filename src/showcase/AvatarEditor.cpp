/*
 * `Setup` creates the render texture, puts it on a copy of the body material and makes it the
 * plate camera's target. It then gives the copy to the matching renderers below the character root
 * and runs the skin colours' own set-up. The copy must exist before the renderers are visited,
 * because they are matched by its name and then share it. Missing pieces are skipped, with a
 * warning for the material and the root.
 */
#include "showcase/AvatarEditor.h"

#include "platform/engine/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderFieldCodecs.h"
#include "showcase/SkinColors.h"

namespace sl {
namespace {

// The last of the object and its descendants, depth first, with that name.
GameObject* lastNamed(GameObject& object, const std::string& name) {
  GameObject* found = object.name() == name ? &object : nullptr;
  for (Transform* child : object.transform().children())
    if (GameObject* below = lastNamed(child->gameObject(), name)) found = below;
  return found;
}

}  // namespace

void AvatarEditor::reflect(Reflect<AvatarEditor>& r) {
  r.field("AvatarInit", &AvatarEditor::AvatarInit)
      .runtimeField("renderPlate", &AvatarEditor::renderPlate)
      .runtimeField("avatarRTD", &AvatarEditor::avatarRTD)
      .field("avatarMat", &AvatarEditor::avatarMat)
      .field("avatarCam", &AvatarEditor::avatarCam)
      .runtimeField("skincolors", &AvatarEditor::skincolors)
      .op("Setup", &AvatarEditor::Setup);
}

void AvatarEditor::onStart() { Setup(); }

void AvatarEditor::Setup() {
  // A second run would copy the copy and replace the texture already in use.
  if (AvatarInit) return;
  renderPlate = lastNamed(gameObject(), "RenderPlates");
  avatarRTD = std::make_shared<RenderTexture>(kTextureWidth, kTextureHeight, 24, "avatarRTD");
  if (avatarMat) {
    // Copied so that the new texture does not reach other users of the original material.
    avatarMat = std::make_shared<Material>(*avatarMat);
    avatarMat->setTexture(Material::kMainTexture, avatarRTD);
  } else {
    Log::warning("AvatarEditor on \"" + gameObject().name() + "\": no avatarMat; the body keeps its materials");
  }
  if (avatarCam) avatarCam->targetTexture = avatarRTD;

  Transform* parent = transform().parent();
  // The parent's parent, or none when the object sits too high; the texture and camera are set up
  // either way.
  GameObject* root = parent && parent->parent() ? &parent->parent()->gameObject() : nullptr;
  if (root) {
    Log::info(root->name());
    if (avatarMat)
      for (MeshRenderer* body : root->getComponentsInChildren<MeshRenderer>()) {
        const std::shared_ptr<Material>& own = body->sharedMaterial();
        // The renderer's material name must occur within `avatarMat`'s name: "Body" matches
        // "Body_Skin", but not the other way round. Other renderers keep their material.
        if (own && avatarMat->name.find(own->name) != std::string::npos) body->setSharedMaterial(avatarMat);
      }
  } else {
    Log::warning("AvatarEditor on \"" + gameObject().name() +
                 "\": it must sit two levels below the character root; no body renderer takes the skin");
  }

  skincolors = renderPlate ? renderPlate->getComponentInChildren<SkinColors>() : nullptr;
  if (skincolors) skincolors->Setup();
  // Set even after a warning, so an incomplete set-up is not tried again.
  AvatarInit = true;
}

}  // namespace sl
