#include "player/Bot.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/fps/AmmoBox.h"
#include "platform/fps/BodyMovement.h"
#include "platform/fps/Damageable.h"
#include "platform/fps/NpcRegistry.h"
#include "platform/fps/PlayerBody.h"
#include "platform/fps/PlayerCharacter.h"
#include "platform/fps/PlayerLook.h"
#include "platform/fps/Weapon.h"
#include "platform/fps/WeaponInventory.h"
#include "platform/input/InputService.h"
#include "platform/math/Math.h"
#include "platform/render/Camera.h"

namespace sl {
namespace {

// A soldier out of sight this long is given up; until then the view waits where it was last seen.
constexpr float kForgetSeconds = 5.f;
// The view must be this close (degrees) before the scope goes up; the zoom settles within this
// many degrees of field of view before a shot.
constexpr float kZoomInError = 6.f;
constexpr float kZoomSettled = 1.5f;
// Nearer than this the shot is taken from the hip.
constexpr float kHipRange = 6.f;
// Farther than this a scoped shot waits for a held breath, taken once the crosshair is this
// close (degrees) to the part.
constexpr float kLongShot = 40.f;
constexpr float kSteadyError = 1.5f;
// Half a second between presses of one button, as fingers go.
constexpr float kPressGap = 0.5f;
// Without a target this long, the scope comes down to see more.
constexpr float kUnzoomAfter = 2.5f;
// How long a look at where a hit came from lasts, and how long the view rests on a sweep point.
constexpr float kHitLookSeconds = 2.f;
constexpr float kDwellSeconds = 0.5f;
// Straight ahead of the start, where a level's action mostly is, the view rests longer.
constexpr float kHomeDwellSeconds = 2.5f;
constexpr float kLeanSeconds = 1.5f;
// After a hit, down behind cover this long before rising to shoot again.
constexpr float kDuckSeconds = 1.2f;
// A soldier counts as shooting for this long after a shot (its attack time runs this far ahead).
constexpr float kShotRecentSeconds = 2.f;
// A soldier nearer than this is heard coming, boots and breath.
constexpr float kFootstepsUnits = 12.f;
// Looking where fire came from, the view rests there this long for the scope to settle.
constexpr float kFireLookDwellSeconds = 1.f;
// Within this many degrees of the box, the press of "Use" lands on it.
constexpr float kUseAimError = 3.f;

// The sweep: yaw offsets from the start's facing and pitches, degrees. The ground ahead near
// and far, then a look round the back and steeply down, for soldiers who come hunting.
struct ScanPoint {
  float yaw;
  float pitch;
};
constexpr ScanPoint kSweep[] = {{0, -6},   {35, -6},  {70, -8},   {35, -15},  {0, -15}, {-35, -15},
                                {-70, -8}, {-35, -6}, {0, -2},    {40, 3},    {-40, 3}, {0, -10},
                                {110, -6}, {180, -6}, {-110, -6}, {-60, -40}, {0, -45}, {60, -40}};

float yawOf(const glm::vec3& direction) { return glm::degrees(std::atan2(direction.x, direction.z)); }
float pitchOf(const glm::vec3& direction) {
  return glm::degrees(std::asin(std::clamp(glm::normalize(direction).y, -1.f, 1.f)));
}
bool isDown(const NpcAgent& agent) {
  const auto* body = agent.getComponent<Damageable>();
  return body && body->isDead();
}

glm::vec3 directionOf(float yaw, float pitch) {
  const float y = glm::radians(yaw), p = glm::radians(pitch);
  return {std::sin(y) * std::cos(p), std::sin(p), std::cos(y) * std::cos(p)};
}

}  // namespace

bool Bot::Player::ready() const { return character && look && body && inventory; }

Bot::Bot(Engine& engine) : engine_(engine), holder_(reinterpret_cast<InputHolder>(this)) {}

void Bot::setActive(bool active) {
  if (active_ == active) return;
  active_ = active;
  letGo();
  reset();
}

void Bot::reset() { static_cast<BotRunState&>(*this) = BotRunState{}; }

void Bot::letGo() {
  VirtualInput& input = engine_.service<InputService>().virtualInput();
  input.setAxis("Mouse X", holder_, 0.f);
  input.setAxis("Mouse Y", holder_, 0.f);
  hold("Lean Left", false, leanLeft_);
  hold("Lean Right", false, leanRight_);
  holdBreathForLongShot(false, 0.f);
}

// As a person steadies the rifle for a far target: the breath is taken once the crosshair is
// close and the rifle ready, and let out when the round is gone or the target lost.
void Bot::holdBreathForLongShot(bool wanted, float now) {
  if (wanted && !steady_) breathTakenAt_ = now;
  hold("Steady", wanted, steady_);
}

bool Bot::breathSettled(float now) const { return steady_ && now - breathTakenAt_ >= kBreathSettle; }

void Bot::tap(const char* button) { engine_.service<InputService>().virtualInput().tap(button, holder_); }

void Bot::hold(const char* button, bool held, bool& state) {
  if (held == state) return;
  VirtualInput& input = engine_.service<InputService>().virtualInput();
  if (held) input.press(button, holder_);
  else input.release(button, holder_);
  state = held;
}

bool Bot::findPlayer() {
  if (player_.ready() && player_.character->isActiveAndEnabled()) return true;
  auto* character = engine_.findObjectOfType<PlayerCharacter>();
  if (!character) return false;
  if (character != player_.character.get()) reset();
  GameObject& object = character->gameObject();
  player_.character = character;
  player_.body = object.getComponent<PlayerBody>();
  player_.movement = object.getComponent<BodyMovement>();
  player_.inventory = character->weaponHolder ? character->weaponHolder->getComponentInChildren<WeaponInventory>()
                                              : engine_.findObjectOfType<WeaponInventory>();
  player_.look = player_.inventory && player_.inventory->look ? player_.inventory->look.get()
                                                              : engine_.findObjectOfType<PlayerLook>();
  return player_.ready();
}

void Bot::beforeUpdate(Engine&) {
  if (!active_) return;
  const Camera* view = Camera::main();
  if (!findPlayer() || !view || player_.body->isDead() || Time::timeScale() <= 0.f || Time::deltaTime() <= 0.f) {
    letGo();
    return;
  }
  Weapon* weapon = player_.inventory->currentWeapon.get();
  if (!weapon) {
    letGo();
    return;
  }
  const float now = Time::time();
  if (!homeKnown_) {
    homeKnown_ = true;
    // The start faces where the level wants the player to look.
    homeYaw_ = player_.look->yaw;
  }
  if (now >= nextGlance_) {
    glance(*view, *weapon);
    noticeIncomingFire(now);
    nextGlance_ = now + kGlanceSeconds;
  }
  if (target_ && (!target_->isActiveAndEnabled() || isDown(*target_) || now - lastSeen_ > kForgetSeconds)) target_ = {};
  if (!target_) {
    // The finger leaves the trigger with the soldier it was meant for.
    squeezeEndsAt_ = -1.f;
    chooseTarget(*view);
  } else {
    turnToShooter(now);
  }

  if (resupply(*view, *weapon, now)) {
    sinceTarget_ = 0.f;
  } else if (target_) {
    sinceTarget_ = 0.f;
    fight(*view, *weapon, now);
  } else {
    holdBreathForLongShot(false, now);
    sinceTarget_ += Time::deltaTime();
    scan(*view, *weapon, now);
  }
  keepStance(*weapon, now);
  leanAfter(*view, now);
}

void Bot::glance(const Camera& view, const Weapon& weapon) {
  const InputService& input = engine_.service<InputService>();
  BotSight sight(view, input.screenSize(), &player_.character->gameObject(), weapon.shot.layerMask, weapon.shot.range);
  const NpcRegistry* soldiers = NpcRegistry::find(registry_);
  seen_ = soldiers ? sight.look(*soldiers, target_.get()) : std::vector<BotSight::Sighting>{};
  if (const BotSight::Sighting* seen = sightingOf(target_.get())) {
    const float now = Time::time();
    // How the soldier moves across the picture, from glance to glance, for leading it.
    const glm::vec3 position = target_->transform().position();
    const float since = now - lastSeen_;
    const glm::vec3 velocity =
        since > 0.f && since <= 2.f * kGlanceSeconds ? (position - trackedPosition_) / since : glm::vec3(0.f);
    velocity_ = since <= 2.f * kGlanceSeconds ? 0.5f * (velocity_ + velocity) : glm::vec3(0.f);
    trackedPosition_ = position;
    lastSeen_ = now;
    lastSeenPoint_ = seen->parts.front().point;
  }
}

const BotSight::Sighting* Bot::sightingOf(const NpcAgent* agent) const {
  if (!agent) return nullptr;
  for (const BotSight::Sighting& seen : seen_)
    if (seen.agent.get() == agent) return &seen;
  return nullptr;
}

void Bot::chooseTarget(const Camera& view) {
  // The one nearest the crosshair: the least turning, as a person picks.
  const glm::vec3 eye = view.transform().position();
  const glm::vec3 forward = view.transform().forward();
  // A soldier shooting comes before one that is not, whatever the turn.
  const float now = Time::time();
  const BotSight::Sighting* best = nullptr;
  float bestAngle = 0.f;
  bool bestShooting = false;
  for (const BotSight::Sighting& seen : seen_) {
    if (!seen.agent) continue;
    const float angle = math::angle(forward, seen.parts.front().point - eye);
    const bool shooting = shootingAtPlayer(*seen.agent, now);
    if (!best || shooting > bestShooting || (shooting == bestShooting && angle < bestAngle)) {
      best = &seen;
      bestAngle = angle;
      bestShooting = shooting;
    }
  }
  if (!best) return;
  target_ = best->agent;
  reactAt_ = Time::time() + Random::range(RandomStream::Bot, kMinReaction, kMaxReaction);
  lastSeen_ = Time::time();
  lastSeenPoint_ = best->parts.front().point;
  trackedPosition_ = best->agent->transform().position();
  velocity_ = glm::vec3(0.f);
}

const BotSight::Part& Bot::aimPart(const BotSight::Sighting& seen, const Weapon& weapon) const {
  // The part worth most: what a hit there counts for times the chance that the weapon's cone,
  // as wide as it is at that distance, puts the round inside it, as a sniper weighs a head shot.
  const BodyMovement* movement = player_.movement.get();
  const float steadiness = !movement              ? 1.f
                           : movement->prone()    ? weapon.accuracy.proneSteadiness
                           : movement->crouched() ? weapon.accuracy.crouchSteadiness
                                                  : 1.f;
  const float spread = player_.character->aiming ? weapon.accuracy.aimSpread : weapon.accuracy.hipSpread;
  const float cone = std::tan(glm::radians(spread * steadiness)) * seen.distance;
  const BotSight::Part* best = &seen.parts.front();
  float bestWorth = -1.f;
  for (const BotSight::Part& part : seen.parts) {
    const float inside = cone > 0.f ? std::min(1.f, std::pow(part.radius / cone, 2.f)) : 1.f;
    const float worth = part.multiplier * inside;
    if (worth > bestWorth) {
      best = &part;
      bestWorth = worth;
    }
  }
  return *best;
}

float Bot::steer(const Camera& view, const glm::vec3& direction, float maxPixels) {
  VirtualInput& input = engine_.service<InputService>().virtualInput();
  const glm::vec3 forward = view.transform().forward();
  const float yawError = math::deltaAngle(yawOf(forward), yawOf(direction));
  const float pitchError = pitchOf(direction) - pitchOf(forward);
  const float error = std::hypot(yawError, pitchError);
  const float degreesPerPixel = this->degreesPerPixel();
  float pixelsX = 0.f, pixelsY = 0.f;
  if (error > 1e-4f && degreesPerPixel > 0.f) {
    // Eases in as a hand does, never faster than it moves.
    const float dt = Time::deltaTime();
    const float rate = std::min(maxPixels * degreesPerPixel, kEaseRate * error + 2.f * degreesPerPixel);
    const float turn = std::min(error, rate * dt);
    pixelsX = yawError / error * turn / degreesPerPixel;
    pixelsY = pitchError / error * turn / degreesPerPixel;
  }
  input.setAxis("Mouse X", holder_, pixelsX);
  input.setAxis("Mouse Y", holder_, pixelsY);
  return error;
}

float Bot::degreesPerPixel() const {
  const PlayerLook& look = *player_.look;
  return look.sensitivity *
         (look.viewCamera ? PlayerLook::sensitivityScale(look.viewCamera->fieldOfView, look.normalFieldOfView) : 1.f);
}

void Bot::fight(const Camera& view, Weapon& weapon, float now) {
  const glm::vec3 eye = view.transform().position();
  if (now < reactAt_) {
    // Noticed, not yet acted on.
    steer(view, view.transform().forward(), 0.f);
    return;
  }
  if (squeezeTrigger(view, weapon, now)) return;
  const BotSight::Sighting* seen = sightingOf(target_.get());
  const BotSight::Part* part = seen ? &aimPart(*seen, weapon) : nullptr;
  // Where it is now, by its motion since the glance; the hand that eases onto it runs ahead by
  // its own lag, so that a walking soldier is caught rather than trailed.
  const glm::vec3 point = (part ? part->point : lastSeenPoint_) + velocity_ * std::min(now - lastSeen_, 1.f);
  steer(view, point + velocity_ / kEaseRate - eye, kMaxPixelsPerSecond);
  const float error = math::angle(view.transform().forward(), point - eye);
  const float distance = glm::length(point - eye);

  const bool aiming = player_.character->aiming;
  const bool wantScope = distance > kHipRange;
  if (wantScope != aiming && error < kZoomInError && !weapon.reloading() && now - lastZoomTap_ > kPressGap) {
    tap("Zoom");
    lastZoomTap_ = now;
  }
  const bool longShot = aiming && distance > kLongShot;
  holdBreathForLongShot(longShot && part && error < kSteadyError && weapon.readyToFire(), now);
  if (weapon.roundsInMagazine() <= 0) {
    if (!weapon.reloading() && weapon.magazine.reserveRounds > 0 && now - lastReloadTap_ > kPressGap) {
      tap("Reload");
      lastReloadTap_ = now;
    }
    return;
  }
  if (!part || aiming != wantScope) return;
  const Camera* optics = player_.look->viewCamera.get();
  if (aiming && optics && std::abs(optics->fieldOfView - weapon.handling.zoomFieldOfView) > kZoomSettled) return;
  if (!onPart(error, part->radius, distance) || !weapon.readyToFire() || Time::frameCount() < lastFireFrame_ + 2)
    return;
  if (longShot && !breathSettled(now)) return;
  // The picture is a tenth of a second old: take the shot only if the part is still in the clear.
  BotSight sight(view, engine_.service<InputService>().screenSize(), &player_.character->gameObject(),
                 weapon.shot.layerMask, weapon.shot.range);
  if (!sight.reaches(point, target_->gameObject())) return;
  decideToFire(point, now);
}

bool Bot::onPart(float error, float partRadius, float distance) {
  return error <= glm::degrees(std::atan2(partRadius * 0.6f, std::max(distance, 0.01f)));
}

void Bot::decideToFire(const glm::vec3& point, float now) {
  squeezeEndsAt_ = now + Random::range(RandomStream::Bot, kMinSqueeze, kMaxSqueeze);
  squeezePoint_ = point;
  squeezeStartedAt_ = now;
}

bool Bot::squeezeTrigger(const Camera& view, const Weapon& weapon, float now) {
  if (squeezeEndsAt_ < 0.f) return false;
  if (now < squeezeEndsAt_) {
    // How far the led point moved across the view this frame, and the hand with it.
    const glm::vec3 eye = view.transform().position();
    const glm::vec3 before =
        squeezePoint_ + velocity_ * std::max(now - Time::deltaTime() - squeezeStartedAt_, 0.f) - eye;
    const glm::vec3 after = squeezePoint_ + velocity_ * (now - squeezeStartedAt_) - eye;
    const float perPixel = std::max(degreesPerPixel(), 1e-6f);
    VirtualInput& input = engine_.service<InputService>().virtualInput();
    input.setAxis("Mouse X", holder_, math::deltaAngle(yawOf(before), yawOf(after)) / perPixel);
    input.setAxis("Mouse Y", holder_, (pitchOf(after) - pitchOf(before)) / perPixel);
    return true;
  }
  squeezeEndsAt_ = -1.f;
  if (weapon.readyToFire()) {
    tap("Fire");
    lastFireFrame_ = Time::frameCount();
  }
  return true;
}

void Bot::scan(const Camera& view, const Weapon& weapon, float now) {
  if (lookAtIncomingFire(view, weapon, now)) return;
  // Every other round of the sweep goes through the scope, where far soldiers show bigger.
  const bool scoped = (scanStep_ / static_cast<int>(std::size(kSweep))) % 2 == 1;
  if (player_.character->aiming != scoped && sinceTarget_ > kUnzoomAfter && !weapon.reloading() &&
      now - lastZoomTap_ > kPressGap) {
    tap("Zoom");
    lastZoomTap_ = now;
  }
  const ScanPoint& point = kSweep[static_cast<std::size_t>(scanStep_) % std::size(kSweep)];
  const float error = steer(view, directionOf(homeYaw_ + point.yaw, point.pitch), kScanPixelsPerSecond);
  if (error < 2.f) {
    if (dwellUntil_ <= 0.f) dwellUntil_ = now + (point.yaw == 0.f ? kHomeDwellSeconds : kDwellSeconds);
    if (now >= dwellUntil_) {
      ++scanStep_;
      dwellUntil_ = 0.f;
    }
  }
}

void Bot::keepStance(const Weapon& weapon, float now) {
  const BodyMovement* movement = player_.movement.get();
  if (!movement || movement->prone() || now - lastStanceTap_ < kPressGap) return;
  const bool wantCrouch = wantsCover(weapon, now);
  if (wantCrouch != movement->crouched()) {
    tap("Crouch");
    lastStanceTap_ = now;
  }
}

void Bot::noticeIncomingFire(float now) {
  const NpcRegistry* soldiers = NpcRegistry::find(registry_);
  if (!soldiers) return;
  const glm::vec3 self = player_.character->transform().position();
  for (const NpcAgent* agent : soldiers->agents()) {
    if (!agent || !agent->isActiveAndEnabled() || !NpcAgent::hostile(1, agent->factionNum)) continue;
    // Boots on the stairs close by are heard as plainly as a shot.
    const glm::vec3 at = agent->transform().position();
    const float heardTime = glm::distance(at, self) < kFootstepsUnits ? now
                            : shootingAtPlayer(*agent, now)           ? agent->attackTime - kShotRecentSeconds
                                                                      : -1000.f;
    if (heardTime <= shotAtTime_) continue;
    shotAtTime_ = heardTime;
    shotAtFrom_ = at;
  }
}

bool Bot::lookAtIncomingFire(const Camera& view, const Weapon& weapon, float now) {
  // Shot at from somewhere, hit or only cracked past, or a soldier heard close by: look there first, as the HUD's
  // marker points, and through the scope when it is far, so that a head over a wall shows.
  const PlayerBody& body = *player_.body;
  const bool hitLast = body.lastHitTime >= shotAtTime_;
  const float when = hitLast ? body.lastHitTime : shotAtTime_;
  if (now - when >= kHitLookSeconds || when <= lookedAtHitTime_) return false;
  const glm::vec3 from =
      (hitLast ? body.lastHitFrom : shotAtFrom_) + glm::vec3(0.f, 1.2f, 0.f) - view.transform().position();
  const bool scoped = glm::length(from) > kHipRange;
  if (player_.character->aiming != scoped && !weapon.reloading() && now - lastZoomTap_ > kPressGap) {
    tap("Zoom");
    lastZoomTap_ = now;
  }
  if (steer(view, from, kMaxPixelsPerSecond) >= 2.f) {
    fireLookUntil_ = 0.f;
    return true;
  }
  if (fireLookUntil_ <= 0.f) fireLookUntil_ = now + kFireLookDwellSeconds;
  if (now < fireLookUntil_) return true;
  lookedAtHitTime_ = when;
  fireLookUntil_ = 0.f;
  return false;
}

bool Bot::wantsCover(const Weapon& weapon, float now) const {
  // Down behind the perch's wall or sandbags to reload, and for a moment after a hit unless the
  // soldier being fought is in sight to be shot back at; up again to fight.
  if (weapon.reloading()) return true;
  return now - player_.body->lastHitTime < kDuckSeconds && !sightingOf(target_.get());
}

bool Bot::shootingAtPlayer(const NpcAgent& agent, float now) const {
  const GameObject* aimedAt = agent.target.get();
  if (!aimedAt || agent.attackTime <= now) return false;
  const Transform& self = player_.character->transform();
  return agent.isActiveAndEnabled() && (&aimedAt->transform() == &self || aimedAt->transform().isChildOf(self));
}

void Bot::turnToShooter(float now) {
  if (!target_ || shootingAtPlayer(*target_, now)) return;
  for (const BotSight::Sighting& seen : seen_) {
    if (!seen.agent || seen.agent == target_ || !shootingAtPlayer(*seen.agent, now)) continue;
    target_ = seen.agent;
    squeezeEndsAt_ = -1.f;
    reactAt_ = now + Random::range(RandomStream::Bot, kMinReaction, kMaxReaction);
    lastSeen_ = now;
    lastSeenPoint_ = seen.parts.front().point;
    trackedPosition_ = seen.agent->transform().position();
    velocity_ = glm::vec3(0.f);
    return;
  }
}

bool Bot::resupply(const Camera& view, const Weapon& weapon, float now) {
  if (weapon.magazine.reserveRounds > 0) {
    // Refilled and not fighting: the magazine goes in before anyone shows up.
    if (!target_ && weapon.roundsInMagazine() <= 0 && !weapon.reloading() && now - lastReloadTap_ > kPressGap) {
      tap("Reload");
      lastReloadTap_ = now;
    }
    return false;
  }
  // With rounds in the magazine the fight goes on; the box waits for a quiet moment.
  if (target_ && weapon.roundsInMagazine() > 0) return false;
  const AmmoBox* box = engine_.findObjectOfType<AmmoBox>();
  const glm::vec3 eye = view.transform().position();
  const glm::vec3 point = box ? box->transform().position() : glm::vec3(0.f);
  if (!box || !box->inReach(eye, point)) return false;
  if (player_.character->aiming && now - lastZoomTap_ > kPressGap) {
    tap("Zoom");
    lastZoomTap_ = now;
  }
  const float error = steer(view, point - eye, kMaxPixelsPerSecond);
  if (error < kUseAimError && now - lastUseTap_ > kPressGap) {
    tap("Use");
    lastUseTap_ = now;
  }
  return true;
}

void Bot::leanAfter(const Camera& view, float now) {
  // A soldier just lost from sight: lean out on its side for a moment.
  const bool inSight = target_ && sightingOf(target_.get());
  const bool lost = target_ && !inSight && now >= reactAt_;
  if (lost && !leanLeft_ && !leanRight_ && now >= leanUntil_ + kLeanSeconds) {
    BotSight sight(view, engine_.service<InputService>().screenSize(), nullptr, 0, 0.f);
    glm::vec2 where{0.f};
    sight.onScreen(lastSeenPoint_, where);
    hold(where.x < 0.f ? "Lean Left" : "Lean Right", true, where.x < 0.f ? leanLeft_ : leanRight_);
    leanUntil_ = now + kLeanSeconds;
  }
  // Out for as long as the lean shows the soldier.
  if ((leanLeft_ || leanRight_) && (!target_ || (now >= leanUntil_ && !inSight))) {
    hold("Lean Left", false, leanLeft_);
    hold("Lean Right", false, leanRight_);
  }
}

}  // namespace sl
