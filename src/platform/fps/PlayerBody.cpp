/*
 * Takes hits off the player's hit points and runs the death sequence once they fall below 1.
 * applyDamage is the way in: it filters the hit, records its time and origin for others to read,
 * and calls die at most once per death. die then works through sibling components, each of which
 * may be absent.
 */
#include "platform/fps/PlayerBody.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/fps/BodyMovement.h"
#include "platform/fps/GameHooks.h"
#include "platform/fps/PlayerControls.h"
#include "platform/fps/RunStats.h"
#include "platform/fps/ScreenFade.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiImage.h"

namespace sl {
namespace {

// Above the HUD, below the windows that open over a dead player.
constexpr int kFadeSortOrder = 50;

}  // namespace

void PlayerBody::onCreate() { hitPoints = initialHitPoints; }

void PlayerBody::applyDamage(const HitRecord& hit) {
  if (isDead()) return;
  const float damage = hit.damage;
  // A NaN would make isDead false from then on, and a negative amount would heal. Zero passes and
  // still counts as a hit.
  if (!std::isfinite(damage) || damage < 0.f) {
    Log::warning("PlayerBody on \"" + name() + "\": refused damage " + std::to_string(damage) +
                 " (expected a positive number)");
    return;
  }
  // Counted before the subtraction, and only up to what was left: a hit of 25 on 10 hit points
  // adds 10.
  if (RunStats* stats = getComponent<RunStats>()) stats->countDamage(std::min(damage, hitPoints));
  hitPoints -= damage;
  lastHitTime = Time::time();
  lastHitFrom = hit.attackerPosition;
  if (isDead()) die();
}

void PlayerBody::die() {
  // Slow motion ends; a frozen game (a window open) stays frozen.
  if (Time::timeScale() > 0.f && Time::timeScale() < 1.f) Time::setTimeScale(1.f);
  deathTime = Time::time();
  if (deathSound) AudioSource::playClipAtPoint(deathSound, transform().position(), 1.f);

  if (RunStats* stats = getComponent<RunStats>()) stats->countDeath();
  if (auto* controls = getComponent<PlayerControls>()) controls->freeze();
  if (auto* body = getComponent<BodyMovement>()) body->cancelSprint();

  GameObject* overlay = GameObject::create("Death Fade");
  overlay->addComponent<Canvas>()->sortOrder = kFadeSortOrder;
  auto* image = overlay->addComponent<UiImage>();
  // Starts fully transparent, so the level stays visible during the delay before the fade.
  image->color = {0.f, 0.f, 0.f, 0.f};
  auto* fade = overlay->addComponent<ScreenFade>();
  fade->seconds = fadeSeconds;
  fade->delaySeconds = fallSeconds;

  // Called within the same hit that killed the player, so the fade has only been set up by then,
  // not played.
  if (const auto& report = gameHooks().deathReport) report(*this);
}

}  // namespace sl
