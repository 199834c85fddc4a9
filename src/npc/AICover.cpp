#include "npc/AI.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Time.h"
#include "platform/fps/BodyPartDamage.h"
#include "platform/fps/NpcAttack.h"

namespace sl {
namespace {

// Hit parts above the knees drop this far when the soldier crouches.
constexpr float kKneeHeight = 0.6f;
constexpr float kCrouchDrop = 0.5f;
// It ducks for this long after each hit.
constexpr float kDuckAfterHitSeconds = 1.2f;
// After this many hits taken at one position it looks for another.
constexpr int kHitsBeforeMoving = 2;

}  // namespace

float AI::currentEyeHeight() const { return crouched_ ? kCrouchedEyeShare * eyeHeight : eyeHeight; }

bool AI::atCover() const { return attacking_ && target && firingPosition_.covered() && atChosenPosition(); }

// Every frame, with no ray: at a covered position it ducks while its rifle reloads and just after
// each hit, and stands to shoot; the hits taken there are counted as they come.
void AI::updateCrouch() {
  if (!atCover()) {
    hitsAtPosition_ = 0;
    hitCountedAt_ = attackedTime;
    setCrouched(false);
    return;
  }
  if (attackedTime > hitCountedAt_) {
    ++hitsAtPosition_;
    hitCountedAt_ = attackedTime;
  }
  const bool reloading = AttackComponent && AttackComponent->reloading();
  setCrouched(reloading || Time::time() < attackedTime + kDuckAfterHitSeconds);
}

// Once a pass: a position where it was hit twice, or where the target sees it crouched (the
// target has come round the cover), is given up for another.
void AI::takeCover() {
  if (!atCover()) return;
  // The same line the position's cover was judged by: crouched eye to the target's eye point.
  const glm::vec3 crouchedEye = transform().position() + upVec * (kCrouchedEyeShare * eyeHeight);
  const glm::vec3 targetEye = target->transform().position() + target->transform().up() * targetEyeHeight;
  if (hitsAtPosition_ >= kHitsBeforeMoving || sightLineClear(crouchedEye, targetEye)) {
    hitsAtPosition_ = 0;
    setCrouched(false);
    firingPosition_.lose();
  }
}

void AI::setCrouched(bool crouched) {
  if (crouched == crouched_) return;
  crouched_ = crouched;
  if (AnimatorComponent) AnimatorComponent->setBool("Crouch", crouched);
  if (crouched) {
    for (BodyPartDamage* part : gameObject().getComponentsInChildren<BodyPartDamage>()) {
      Transform& t = part->transform();
      if (t.localPosition().y <= kKneeHeight) continue;
      loweredParts_.emplace_back(&part->gameObject(), t.localPosition().y);
      t.setLocalPosition(t.localPosition() - glm::vec3(0.f, kCrouchDrop, 0.f));
    }
    return;
  }
  for (auto& [part, standingHeight] : loweredParts_) {
    if (!part) continue;
    glm::vec3 at = part->transform().localPosition();
    at.y = standingHeight;
    part->transform().setLocalPosition(at);
  }
  loweredParts_.clear();
}

}  // namespace sl
