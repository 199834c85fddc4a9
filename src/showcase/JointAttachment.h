#pragma once
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace sl {

class CharacterModel;

// Puts its object on a joint of a posed character model before the first frame ("Elbow R" for
// something held in the right hand), keeping its own local position, rotation and scale as the
// offset from that joint, so a held model follows the arm through every pose.
class JointAttachment : public Component {
public:
  static void reflect(Reflect<JointAttachment>& r);

  Ref<CharacterModel> character;
  // A joint object's name: "Elbow L", "Elbow R", "Neck", "Spine", ...
  std::string joint;

  void onStart() override;
};

}  // namespace sl
