#pragma once
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace sl {

class Animator;

// Poses a weapon model built from primitives from its animation controller, as the soldiers'
// models are posed: `model` sways while walking, is swung aside while running, comes up to the
// eye while aiming, kicks on a shot, tilts while reloading and drops out of view while lowered.
// The slide runs back on a shot and stays back while the empty-magazine layer (layer 1) is on
// in its "SlideLocked" state (a pump or a bolt has no such lock); the
// magazine drops out and comes back during a magazine reload. Cross-fades blend two poses.
class WeaponPose : public Component {
public:
  static void reflect(Reflect<WeaponPose>& r);

  // The posed child; the object itself stays where the scene (or a drag) puts it.
  Ref<GameObject> model;
  // Where `model` moves while aiming, from its place at the hip, in this object's axes.
  glm::vec3 aimOffset{0.f};
  Ref<GameObject> slide;
  // How far the slide runs back, in its parent's axes.
  float slideTravel = 0.03f;
  Ref<GameObject> magazine;
  float magazineDrop = 0.25f;

  void onStart() override;
  void onLateUpdate() override;

  struct Pose {
    glm::vec3 position{0.f};
    glm::vec3 euler{0.f};
    float slideBack = 0.f;
    float magazineOut = 0.f;
  };
  // The pose of one state at a phase of its clip, 0 to 1.
  Pose poseOf(const std::string& state, float phase) const;

private:
  Ref<Animator> animator_;
  glm::vec3 modelPosition_{0.f};
  glm::quat modelRotation_{1.f, 0.f, 0.f, 0.f};
  glm::vec3 slidePosition_{0.f};
  glm::vec3 magazinePosition_{0.f};
};

}  // namespace sl
