/*
 * Copies the state of the weapon in hand and of the player's body into the HUD widgets once a
 * frame, after the updates. Nothing notifies it of hits: it compares the time of the latest hit
 * with the last one it answered, and plays a sound when that time has moved on. Widgets that are
 * not assigned are skipped. Designed sizes, sprites and alphas are remembered before they are
 * first overwritten.
 */
#include "platform/fps/PlayHud.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/fps/EdgeArrow.h"
#include "platform/ui/RectTransform.h"

namespace sl {
namespace {

// Touches the object only when its state differs, so calling this every frame does not switch it
// again and again.
void show(GameObject* object, bool shown) {
  if (object && object->activeSelf() != shown) object->setActive(shown);
}

}  // namespace

void PlayHud::onLateUpdate() {
  // The player may come alive after the HUD (a level activates it), so look until found.
  Engine& engine = *gameObject().engine();
  if (!inventory) inventory = engine.findObjectOfType<WeaponInventory>();
  if (!playerBody) playerBody = engine.findObjectOfType<PlayerBody>();

  const Weapon* weapon = inventory ? inventory->currentWeapon.get() : nullptr;
  const bool aiming = inventory && inventory->player && inventory->player->aiming;
  show(crosshair.get(), weapon && !aiming);
  showWeapon(weapon);
  showHealth();
  showHitDirection();
}

void PlayHud::showWeapon(const Weapon* weapon) {
  if (txtAmmo) {
    show(&txtAmmo->gameObject(), weapon != nullptr);
    if (weapon)
      txtAmmo->text =
          std::to_string(weapon->roundsInMagazine()) + " / " + std::to_string(weapon->magazine.reserveRounds);
  }
  const bool reloading = weapon && weapon->reloading();
  if (reloadBar) show(reloadBar.get(), reloading);
  if (imgReload) {
    if (!reloadBar) show(&imgReload->gameObject(), reloading);
    imgReload->fillAmount = weapon ? weapon->reloadProgress() : 0.f;
  }
  showHitMarker(weapon);
}

void PlayHud::showHitMarker(const Weapon* weapon) {
  const float now = Time::time();
  // A hit at 12.0 sounds once, because later frames find the same time. Several hits between two
  // frames share one sound, and switching to a weapon whose last hit is older stays silent.
  if (weapon && weapon->lastCharacterHitTime() > heardCharacterHit_) {
    heardCharacterHit_ = weapon->lastCharacterHitTime();
    const bool headKill = weapon->lastHitKilled() && weapon->lastHitHead();
    play(headKill ? headshotSound : weapon->lastHitKilled() ? killSound : hitSound);
    if (headKill) headshotUntil_ = now + headshotSeconds;
  }
  // Done before the returns below, so the text also disappears when there is no marker image or no
  // recent hit.
  if (txtHeadshot) show(&txtHeadshot->gameObject(), now < headshotUntil_);
  if (!imgHitMarker) return;
  const bool recent = weapon && now < weapon->lastCharacterHitTime() + hitMarkerSeconds;
  show(&imgHitMarker->gameObject(), recent);
  if (!recent) return;
  imgHitMarker->color = weapon->lastHitKilled() ? killColor : weapon->lastHitHead() ? headShotColor : hitColor;
  // Must be read before the next line can put the kill sprite in its place, or the designed one
  // would be lost.
  if (!markerSprite_) markerSprite_ = imgHitMarker->sprite;
  imgHitMarker->sprite = weapon->lastHitKilled() ? killMarkerSprite : *markerSprite_;
  if (auto* rect = imgHitMarker->getComponent<RectTransform>()) {
    // Scaling always starts from this size. A 40 unit marker is 72 on a kill at scale 1.8; scaling
    // the current size instead would make it grow every frame.
    if (markerSize_ == glm::vec2(0.f)) markerSize_ = rect->sizeDelta;
    rect->sizeDelta = markerSize_ * (weapon->lastHitKilled() ? killMarkerScale : 1.f);
  }
}

void PlayHud::play(const ClipPtr& clip) const {
  if (!clip) return;
  const Camera* view = inventory && inventory->viewCamera ? inventory->viewCamera.get() : Camera::main();
  AudioSource::playClipAtPoint(clip, view ? view->transform().position() : transform().position(), 1.f);
}

void PlayHud::showHealth() {
  if (!imgHealth || !playerBody) return;
  // With 25 of 100 hit points the share is 0.25: the bar takes the low colour, and the vignette's
  // alpha is 0.6 * 0.75 = 0.45. An initial value of zero gives an empty bar instead of a division
  // by zero.
  const float share = playerBody->initialHitPoints > 0.f
                          ? std::clamp(playerBody->hitPoints / playerBody->initialHitPoints, 0.f, 1.f)
                          : 0.f;
  imgHealth->fillAmount = share;
  if (txtHealth) txtHealth->text = std::to_string(static_cast<int>(std::ceil(std::max(playerBody->hitPoints, 0.f))));
  imgHealth->color = share < kLowHealth ? lowHealthColor : healthColor;
  if (imgVignette) {
    imgVignette->color.a = vignetteMaxAlpha * (1.f - share);
    show(&imgVignette->gameObject(), share < 1.f);
  }
}

void PlayHud::showHitDirection() {
  if (playerBody && playerBody->lastHitTime > heardPlayerHit_) {
    heardPlayerHit_ = playerBody->lastHitTime;
    play(hurtSound);
  }
  if (!imgHitDirection) return;
  // A negative value means not read yet; the designed alpha has to be taken before the fade below
  // writes over it.
  if (arrowAlpha_ < 0.f) arrowAlpha_ = imgHitDirection->color.a;
  // Without a player body the age equals the limit, so the arrow hides and the return below comes
  // before playerBody is used.
  const float age = playerBody ? Time::time() - playerBody->lastHitTime : hitDirectionSeconds;
  const bool recent = age < hitDirectionSeconds;
  show(&imgHitDirection->gameObject(), recent);
  const Camera* view = inventory && inventory->viewCamera ? inventory->viewCamera.get() : Camera::main();
  if (!recent || !view) return;
  // A designed alpha of 0.8 is down to 0.6 after 0.5 of 2 seconds. A duration of zero never gets
  // here, as no age is below it.
  imgHitDirection->color.a = arrowAlpha_ * (1.f - age / hitDirectionSeconds);
  pointAtEdge(*imgHitDirection, playerBody->transform().position(), view->transform().forward(),
              playerBody->lastHitFrom, hitDirectionEdgeMargin);
}

}  // namespace sl
