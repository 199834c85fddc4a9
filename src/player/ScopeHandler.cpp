#include "player/ScopeHandler.h"

#include <cmath>
#include <cstdio>

#include <glm/trigonometric.hpp>

#include "platform/engine/Engine.h"
#include "platform/fps/PlayerControls.h"
#include "platform/fps/WeaponInventory.h"
#include "platform/input/InputService.h"
#include "platform/input/TouchInput.h"

namespace sl {

void ScopeHandler::reflect(Reflect<ScopeHandler>& r) {
  r.field("showScope", &ScopeHandler::showScope)
      .field("scopeImage", &ScopeHandler::scopeImage)
      .field("zoomSlider", &ScopeHandler::zoomSlider)
      .field("txtMagnification", &ScopeHandler::txtMagnification)
      .field("zoomPerNotch", &ScopeHandler::zoomPerNotch)
      .field("magnificationMin", &ScopeHandler::magnificationMin)
      .field("magnificationMax", &ScopeHandler::magnificationMax)
      .op("ZoomFunc", &ScopeHandler::ZoomFunc)
      .op("HideScope", &ScopeHandler::HideScope)
      .op("ShowScope", &ScopeHandler::ShowScope);
}

void ScopeHandler::onCreate() { ins() = Ref<ScopeHandler>(this); }

// The weapon coming into hand takes over: the bullet camera must hide and restore its scope,
// not that of whichever weapon the scene happened to make last.
void ScopeHandler::onEnable() { ins() = Ref<ScopeHandler>(this); }

void ScopeHandler::onStart() {
  weapon_ = getComponent<Weapon>();
  aimAndBob_ = findObjectOfType<AimAndBob>();
  if (aimAndBob_) weaponCamera_ = aimAndBob_->weaponCamera;
  look_ = findObjectOfType<PlayerLook>();
  const WeaponInventory* inventory = gameObject().getComponentInParent<WeaponInventory>();
  player_ =
      inventory && inventory->player ? inventory->player : Ref<PlayerCharacter>(findObjectOfType<PlayerCharacter>());
  fitSliderToMagnification();
}

// The settings' field of view changes what a slider angle magnifies, so the range is kept in
// magnifications and turned into angles for the player's view.
void ScopeHandler::fitSliderToMagnification() {
  const float normal = normalFieldOfView();
  if (!zoomSlider || !(magnificationMin > 0.f && magnificationMax > 0.f) || !(normal > 0.f)) return;
  if (normal == fittedNormalFieldOfView_) return;
  fittedNormalFieldOfView_ = normal;
  zoomSlider->minValue = fieldOfViewFor(magnificationMin, normal);
  zoomSlider->maxValue = fieldOfViewFor(magnificationMax, normal);
}

void ScopeHandler::closeScope() {
  if (weaponCamera_) weaponCamera_->setEnabled(true);
  if (scopeImage) scopeImage->setActive(false);
  if (zoomSlider) zoomSlider->setValue(kResetValue);
}

void ScopeHandler::ZoomFunc() {
  if (!showScope) return;
  const PlayerControls* controls = player_ ? player_->getComponent<PlayerControls>() : nullptr;
  if (controls && controls->holdToZoom) {
    // Held, the scope follows the button; a reload that closed it stays closed until a new press.
    if (!controls->zoomPressed || toggleZoom() == controls->zoomHeld) return;
  } else if (!TouchInput::buttonDown("Zoom")) {
    return;
  }
  toggleZoom() = !toggleZoom();
  temp() = toggleZoom();
  if (toggleZoom()) {
    if (weaponCamera_) weaponCamera_->setEnabled(false);
    if (scopeImage) scopeImage->setActive(true);
  } else {
    closeScope();
  }
}

void ScopeHandler::HideScope() {
  if (temp() && scopeImage) scopeImage->setActive(false);
}

void ScopeHandler::ShowScope() {
  if (temp()) {
    if (scopeImage) scopeImage->setActive(true);
    return;
  }
  closeScope();
}

// A weapon put away (switched, or its player gone) takes its scope and the aim with it, or the
// next weapon would come up zoomed behind the overlay, its aim and scope out of step.
void ScopeHandler::onDisable() {
  if (!toggleZoom()) return;
  toggleZoom() = temp() = false;
  closeScope();
  if (player_) player_->aiming = false;
}

void ScopeHandler::onUpdate() {
  fitSliderToMagnification();
  if (aimAndBob_ && aimAndBob_->reloading) {
    toggleZoom() = false;
    closeScope();
  } else {
    ZoomFunc();
  }
  if (toggleZoom() && Time::timeScale() > 0.f) followWheel();
  if (zoomSlider && weapon_) weapon_->handling.zoomFieldOfView = zoomSlider->value();
  showMagnification();
}

float ScopeHandler::normalFieldOfView() const { return look_ ? look_->normalFieldOfView : 0.f; }

float ScopeHandler::magnification(float zoomFieldOfView, float normalFieldOfView) {
  const float scale = PlayerLook::sensitivityScale(zoomFieldOfView, normalFieldOfView);
  return scale > 0.f ? 1.f / scale : 1.f;
}

float ScopeHandler::fieldOfViewFor(float magnification, float normalFieldOfView) {
  if (!(magnification > 0.f && normalFieldOfView > 0.f && normalFieldOfView < 180.f)) return normalFieldOfView;
  return glm::degrees(std::atan(std::tan(glm::radians(normalFieldOfView) * 0.5f) / magnification)) * 2.f;
}

// The wheel and a pinch zoom by a steady factor per notch, so the last steps to the narrowest
// view are as gentle as the first ones.
void ScopeHandler::followWheel() {
  const float notches = TouchInput::axis("Mouse Scroll Wheel") / InputService::kWheelPerNotch;
  if (notches == 0.f || !zoomSlider || !(zoomPerNotch > 0.f)) return;
  const float halfAngle = glm::radians(zoomSlider->value()) * 0.5f;
  const float narrowed = std::atan(std::tan(halfAngle) / std::pow(zoomPerNotch, notches));
  zoomSlider->setValue(glm::degrees(narrowed) * 2.f);
}

void ScopeHandler::showMagnification() const {
  if (!txtMagnification || !zoomSlider) return;
  char label[16];
  std::snprintf(label, sizeof label, "%.1fx", magnification(zoomSlider->value(), normalFieldOfView()));
  txtMagnification->text = label;
}

}  // namespace sl
