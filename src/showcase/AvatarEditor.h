#pragma once
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTexture.h"

namespace sl {

class Camera;
class SkinColors;

// Paints a character's skin at run time: the plate camera films the plates under "RenderPlates"
// into a render texture that becomes the main texture of a copy of the body material, and the
// character's body renderers take that copy. Set up once, before the first frame; the object sits
// two levels below the character root.
class AvatarEditor : public Component {
public:
  static void reflect(Reflect<AvatarEditor>& r);

  static constexpr int kTextureWidth = 2048;
  static constexpr int kTextureHeight = 1024;

  // The set-up has run; set, a later set-up changes nothing.
  bool AvatarInit = false;
  Ref<GameObject> renderPlate;
  std::shared_ptr<RenderTexture> avatarRTD;
  std::shared_ptr<Material> avatarMat;
  Ref<Camera> avatarCam;
  Ref<SkinColors> skincolors;

  void onStart() override;
  void Setup();
};

}  // namespace sl
