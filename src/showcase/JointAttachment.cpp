/*
 * At start the object is hung on the named joint and its local place there is recorded as the rest
 * pose. Each late update goes back to that rest pose, measures the angle between the blade and the
 * head as seen from the grip, and turns the object about the grip if the angle is too small.
 * Without a joint or a "Head" there is no such correction.
 */
#include "showcase/JointAttachment.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/engine/Log.h"
#include "platform/render/CharacterModel.h"

namespace sl {

void JointAttachment::reflect(Reflect<JointAttachment>& r) {
  r.field("character", &JointAttachment::character)
      .field("joint", &JointAttachment::joint)
      .field("clearOfHead", &JointAttachment::clearOfHead)
      .field("headClearance", &JointAttachment::headClearance);
}

void JointAttachment::onStart() {
  Transform* target = character ? character->transform().findDescendant(joint) : nullptr;
  if (!target) {
    Log::warning("JointAttachment on \"" + gameObject().name() + "\": no joint \"" + joint + "\" on its character");
    return;
  }
  transform().setParent(target, false);
  restPosition_ = transform().localPosition();
  restRotation_ = transform().localRotation();
  if (Transform* head = character->transform().findDescendant("Head")) head_ = Ref<GameObject>(&head->gameObject());
}

void JointAttachment::onLateUpdate() {
  if (!clearOfHead || !head_ || !transform().parent()) return;
  // Back to rest first, so that the last frame's turn neither adds up nor lingers once it is no
  // longer needed.
  transform().setLocalPosition(restPosition_);
  transform().setLocalRotation(restRotation_);
  const glm::vec3 centre = transform().position();
  const glm::vec3 half = transform().up() * (transform().lossyScale().y * 0.5f);
  const glm::vec3 jointAt = transform().parent()->position();
  // The end nearer the joint is the one in the hand.
  const bool lowerInHand = glm::distance(centre - half, jointAt) < glm::distance(centre + half, jointAt);
  const glm::vec3 grip = lowerInHand ? centre - half : centre + half;
  const glm::vec3 along = glm::normalize(lowerInHand ? half : -half);
  const glm::vec3 toHead = head_->transform().position() - grip;
  const float reach = glm::length(toHead);
  // With the grip itself this close to the head, no turn about it could reach the clearance.
  if (reach <= headClearance) return;
  // The blade clears the head when its angle from the head is at least asin(clearance / reach).
  const float needed = std::asin(std::clamp(headClearance / reach, 0.f, 1.f));
  // With a clearance of 0.3 and a reach of 0.6, 30 degrees are needed; a blade 10 degrees off the
  // head is turned by the missing 20.
  const float angle = std::acos(std::clamp(glm::dot(along, toHead / reach), -1.f, 1.f));
  if (angle >= needed) return;
  // Turning about this axis leads from the head towards the blade, so a positive angle moves the
  // blade further away.
  glm::vec3 axis = glm::cross(toHead, along);
  // A blade pointing straight at the head gives a zero cross product, which cannot be normalized;
  // the object's right axis supplies a sideways direction instead.
  if (glm::length(axis) < 1e-5f) axis = glm::cross(toHead, transform().right());
  const glm::quat turn = glm::angleAxis(needed - angle, glm::normalize(axis));
  // The centre is swung round the grip along with the rotation, which keeps the grip end where it
  // was.
  transform().setPositionAndRotation(grip + turn * (centre - grip), turn * transform().rotation());
}

}  // namespace sl
