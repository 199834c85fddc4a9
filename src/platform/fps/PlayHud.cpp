#include "platform/fps/PlayHud.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/math/Math.h"
#include "platform/ui/RectTransform.h"

namespace sl {
namespace {

void show(GameObject* object, bool shown) {
  if (object && object->activeSelf() != shown) object->setActive(shown);
}

// Below this share of hit points the health bar turns red.
constexpr float kLowHealth = 0.3f;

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
    if (weapon) txtAmmo->text = std::to_string(weapon->roundsInMagazine) + " / " + std::to_string(weapon->reserveRounds);
  }
  const bool reloading = weapon && weapon->reloading;
  if (reloadBar) show(reloadBar.get(), reloading);
  if (imgReload) {
    if (!reloadBar) show(&imgReload->gameObject(), reloading);
    imgReload->fillAmount = weapon ? weapon->reloadProgress : 0.f;
  }
  if (imgHitMarker) {
    const bool recent = weapon && Time::time() < weapon->lastCharacterHitTime + hitMarkerSeconds;
    show(&imgHitMarker->gameObject(), recent);
    if (recent) imgHitMarker->color = weapon->lastHitHead ? headShotColor : weapon->lastHitKilled ? killColor : hitColor;
  }
}

void PlayHud::showHealth() {
  if (!imgHealth || !playerBody) return;
  const float share = playerBody->initialHitPoints > 0.f
                          ? std::clamp(playerBody->hitPoints / playerBody->initialHitPoints, 0.f, 1.f)
                          : 0.f;
  imgHealth->fillAmount = share;
  imgHealth->color = share < kLowHealth ? glm::vec4(0.9f, 0.2f, 0.15f, 0.9f) : glm::vec4(0.35f, 0.85f, 0.4f, 0.9f);
}

void PlayHud::showHitDirection() {
  if (!imgHitDirection) return;
  const bool recent = playerBody && Time::time() < playerBody->lastHitTime + hitDirectionSeconds;
  show(&imgHitDirection->gameObject(), recent);
  const Camera* view = inventory && inventory->viewCamera ? inventory->viewCamera.get() : Camera::main();
  auto* rect = imgHitDirection->getComponent<RectTransform>();
  if (!recent || !view || !rect) return;
  glm::vec3 forward = view->transform().forward();
  glm::vec3 toAttacker = playerBody->lastHitFrom - playerBody->transform().position();
  forward.y = toAttacker.y = 0.f;
  if (glm::length(forward) < 1e-4f || glm::length(toAttacker) < 1e-4f) return;
  // Clockwise from straight ahead, as the marker goes round the ring.
  const float degrees = math::signedAngle(forward, toAttacker, math::kUp);
  rect->anchoredPosition = glm::vec2(std::sin(glm::radians(degrees)), std::cos(glm::radians(degrees))) * hitDirectionRadius;
}

}  // namespace sl
