#include "platform/fps/NpcAgent.h"

#include "platform/engine/Random.h"

namespace sl {

bool NpcAgent::hostile(int faction, int other) {
  switch (faction) {
    case 1: return other == 2 || other == 3;
    case 2: return other == 1 || other == 3;
    case 3: return other != 3;
    default: return false;
  }
}

glm::vec3 NpcAgent::eyePoint() const { return transform().position() + transform().up() * eyeHeight; }

bool NpcAgent::sayMoveOrder() {
  if ((!moveToFx1 && !moveToFx2) || !vocalFx) return false;
  ClipPtr clip = Random::value() > 0.5f ? moveToFx1 : moveToFx2;
  if (!clip) clip = moveToFx1 ? moveToFx1 : moveToFx2;
  vocalFx->clip = clip;
  vocalFx->pitch = Random::range(0.94f, 1.f);
  vocalFx->spatialBlend = 0.f;
  vocalFx->playOneShot(clip);
  return true;
}

}  // namespace sl
