#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace sl {

class CharacterModel;
class ClipPlayer;

// Poses a primitive character model from the clip its clip player plays, by the clip name's
// last word: "Idle", "Walk" and "Run" clips show those poses, every other clip the attack pose.
class ClipPose : public Component {
public:
  static void reflect(Reflect<ClipPose>&) {}

  void onStart() override;
  void onUpdate() override;

private:
  Ref<ClipPlayer> player_;
  Ref<CharacterModel> model_;
};

}  // namespace sl
