#pragma once
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace sl {

class CharacterModel;

// Puts its object on a joint of a posed character model before the first frame ("Elbow R" for
// something held in the right hand), keeping its own local position, rotation and scale as the
// offset from that joint, so a held model follows the arm through every pose. Asked to, it keeps
// a long model (a blade along its own up axis, as long as its y scale) clear of the character's
// head: a pose that would pass it through the face turns it about its grip end, just enough.
class JointAttachment : public Component {
public:
  static void reflect(Reflect<JointAttachment>& r);

  Ref<CharacterModel> character;
  // A joint object's name: "Elbow L", "Elbow R", "Neck", "Spine", ...
  std::string joint;
  bool clearOfHead = false;
  // Units the model's axis keeps from the head's centre: the helmet and half a blade's width.
  float headClearance = 0.3f;

  void onStart() override;
  void onLateUpdate() override;

private:
  Ref<GameObject> head_;
  glm::vec3 restPosition_{0.f};
  glm::quat restRotation_{1.f, 0.f, 0.f, 0.f};
};

}  // namespace sl
