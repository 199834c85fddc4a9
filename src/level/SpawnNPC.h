#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/Template.h"

namespace sl {

// Places one copy of an NPC template at this object's pose, the first time the object is active.
class SpawnNPC : public Component {
public:
  static void reflect(Reflect<SpawnNPC>& r) { r.field("npcObj", &SpawnNPC::npcObj); }

  // May be empty: then nothing is placed.
  Template npcObj;

  void onStart() override;
};

}  // namespace sl
