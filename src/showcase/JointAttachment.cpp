#include "showcase/JointAttachment.h"

#include "platform/engine/Log.h"
#include "platform/render/CharacterModel.h"

namespace sl {

void JointAttachment::reflect(Reflect<JointAttachment>& r) {
  r.field("character", &JointAttachment::character).field("joint", &JointAttachment::joint);
}

void JointAttachment::onStart() {
  Transform* target = character ? character->transform().findDescendant(joint) : nullptr;
  if (!target) {
    Log::warning("JointAttachment on \"" + gameObject().name() + "\": no joint \"" + joint + "\" on its character");
    return;
  }
  transform().setParent(target, false);
}

}  // namespace sl
