/*
 * Replays a deciding shot as a bullet flight and holds the weapon's hit back until the bullet
 * arrives. onCreate gives the weapon code two callbacks through gameHooks: one decides whether a
 * hit is replayed, the other starts the flight. FireBullet stops game time and sets State to 1,
 * onUpdate carries it through 2 to 3, and Finished restarts time before it applies the hit. The
 * view then returns at once or after a hold on the fall. Flight and hold are timed in unscaled
 * time, since game time is stopped or slowed meanwhile.
 */
#include "player/ShootBullet.h"

#include <glm/geometric.hpp>

#include "core/GlobalValue.h"
#include "level/GameController.h"
#include "platform/engine/Content.h"
#include "platform/engine/ContentError.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/fps/Damageable.h"
#include "platform/fps/GameHooks.h"
#include "platform/fps/Weapon.h"
#include "platform/input/Input.h"
#include "platform/math/Math.h"
#include "player/ScopeHandler.h"

namespace sl {
namespace {

// Where the camera sits in the bullet's own frame: at the start, and riding beside it, a little
// above and just behind, so the slug shows at the side of the picture and the target ahead.
constexpr glm::vec3 kStartCameraPoint{-0.12f, 0.03f, -0.3f};
constexpr glm::vec3 kDriftFrom{-0.1f, 0.025f, -0.22f};
constexpr glm::vec3 kDriftTo{-0.06f, 0.015f, -0.1f};
// Scales the flight's progress before it moves the camera from kDriftFrom to kDriftTo: halfway
// through the flight the camera is 0.45 of the way.
constexpr float kDriftShare = 0.9f;
constexpr float kSpinDegreesPerFrame = 2.f;

Damageable* livingBody(GameObject& enemy) {
  Damageable* body = enemy.getComponent<Damageable>();
  if (!body) body = enemy.getComponentInChildren<Damageable>();
  return body && !body->isDead() ? body : nullptr;
}

}  // namespace

void ShootBullet::reflect(Reflect<ShootBullet>& r) {
  r.runtimeField("Bullet", &ShootBullet::Bullet)
      .runtimeField("Model", &ShootBullet::Model)
      .field("BulletCam", &ShootBullet::BulletCam)
      .runtimeField("IsFired", &ShootBullet::IsFired)
      .runtimeField("StartTime", &ShootBullet::StartTime)
      .runtimeField("StartPos", &ShootBullet::StartPos)
      .runtimeField("TargetPos", &ShootBullet::TargetPos)
      .runtimeField("State", &ShootBullet::State)
      .runtimeField("BulletInitialPos", &ShootBullet::BulletInitialPos)
      .runtimeField("Distance", &ShootBullet::Distance)
      .runtimeField("StartToTargetTime", &ShootBullet::StartToTargetTime)
      .field("isActivateLastBullet", &ShootBullet::isActivateLastBullet)
      .field("hideDuringFlight", &ShootBullet::hideDuringFlight)
      .field("fallHoldSeconds", &ShootBullet::fallHoldSeconds)
      .field("fallTimeScale", &ShootBullet::fallTimeScale)
      .field("fallPullBack", &ShootBullet::fallPullBack)
      .op("BulletCamActivated", &ShootBullet::BulletCamActivated)
      .op("Finished", &ShootBullet::Finished)
      .op("BulletCamDeactivated", &ShootBullet::BulletCamDeactivated);
}

bool ShootBullet::killsLastEnemy(const BodyPartDamage& part, const HitRecord& hit) {
  const GameController* game = GameController::Instance().get();
  const Damageable* struck = part.damageable();
  if (!game || !struck || !struck->wouldKill(part.scaled(hit))) return false;
  const GameController::Levels* level = game->currentLevelRecord();
  // The wave count is compared as an index from zero: with three waves, the last is being fought
  // when it reads 2.
  if (!level || GameController::waveCount() != static_cast<int>(level->waves.size()) - 1) return false;
  int living = 0;
  bool struckIsOne = false;
  for (GameObject* enemy : game->fightingEnemies())
    if (const Damageable* body = livingBody(*enemy)) {
      ++living;
      struckIsOne |= body == struck;
    }
  // One living enemy is not enough: the struck character may be somebody else, so the two must be
  // the same.
  return living == 1 && struckIsOne;
}

void ShootBullet::onCreate() {
  ins() = Ref<ShootBullet>(this);
  lastEnemy() = false;
  isSkipLastBullet() = false;
  // The callbacks look ins() up on each call instead of capturing this, so with no instance set
  // they answer false or do nothing.
  gameHooks().bulletReplay = {
      [](const BodyPartDamage& part, const HitRecord& hit) {
        ShootBullet* self = ins().get();
        if (!self) return false;
        // Once set, the flag is not decided again until something clears it, so further hits in
        // the meantime are answered with true as well.
        if (!lastEnemy() && self->isActivateLastBullet && GlobalValue::BulletCamera() && killsLastEnemy(part, hit))
          lastEnemy() = true;
        return lastEnemy();
      },
      [](const glm::vec3& from, const glm::vec3& to, const glm::quat& rotation) {
        if (ShootBullet* self = ins().get()) self->FireBullet(from, to, rotation);
      }};
}

void ShootBullet::onDestroy() {
  // A newer instance may already own ins() and the hooks; clearing them here would disarm it.
  if (ins().get() != this) return;
  gameHooks().bulletReplay = {};
  lastEnemy() = false;
}

// A scene left mid-flight must not leave the game frozen or the next scene's view covered.
void ShootBullet::onDisable() {
  // Comes before the State test because a hold normally runs with State at 3, where the return
  // below would leave the view with the bullet camera.
  if (holdingFall_) endFallHold();
  if (State != 1 && State != 2) return;
  State = 0;
  Time::setTimeScale(1.f);
  if (Bullet) destroy(Bullet.get());
  switchOffBulletCam();
  showScreen();
  lastEnemy() = isSkipLastBullet() = false;
}

// The weapon is holding its hit back when a flight is asked for, so giving up has to apply it
// here, or the shot would do nothing.
void ShootBullet::landAtOnce(const std::string& why) {
  Log::warning("ShootBullet: " + why + "; the hit lands at once");
  lastEnemy() = false;
  if (Weapon* weapon = Weapon::shared()) weapon->applyDeferredHit();
}

void ShootBullet::FireBullet(glm::vec3 StartPosition, glm::vec3 TargetPosition, glm::quat Rot) {
  // Checked before anything freezes, so a broken bullet never leaves the game standing still.
  Template bullet;
  try {
    bullet = Template(Content::templateData(kBulletTemplate));
  } catch (const ContentError& error) {
    landAtOnce(error.what());
    return;
  }
  if (!bullet.prototype()->transform().findDescendant(kModelName)) {
    landAtOnce(Content::displayPath("templates", kBulletTemplate) + " has no child \"" + kModelName + "\"");
    return;
  }
  if (!BulletCam) {
    landAtOnce("no BulletCam on \"" + gameObject().name() + "\"");
    return;
  }
  if (Bullet) destroy(Bullet.get());

  Time::setTimeScale(0.f);
  if (ScopeHandler* scope = ScopeHandler::ins().get()) scope->HideScope();
  hideScreen();
  BulletCam->gameObject().setActive(true);
  BulletCam->setEnabled(true);

  Bullet = instantiate(bullet);
  // Used unchecked because the template was tested for this child above.
  Model = &Bullet->transform().findDescendant(kModelName)->gameObject();
  Bullet->transform().setRotation(Rot);
  BulletCamActivated();
  Bullet->transform().setPosition(StartPosition);
  BulletInitialPos = StartPos = Bullet->transform().position();
  Distance = glm::distance(StartPosition, TargetPosition);
  // A target 25 units away is reached in 2.5 unscaled seconds.
  StartToTargetTime = Distance / kBulletSpeed;
  // The point is converted through the bullet's transform, so the bullet's rotation and position
  // must be set before this.
  BulletCam->transform().setPosition(Bullet->transform().transformPoint(kStartCameraPoint));
  // Facing the flight from the first frame: no swing round once the bullet turns to its target.
  if (Distance > 0.f)
    BulletCam->transform().setRotation(math::lookRotation(TargetPosition - BulletCam->transform().position()));

  IsFired = true;
  isSkipLastBullet() = false;
  StartTime = Time::unscaledTime();
  TargetPos = TargetPosition;
  State = 1;
}

void ShootBullet::BulletCamActivated() {
  if (!Bullet) return;
  if (Camera* camera = Bullet->getComponentInChildren<Camera>(true)) camera->gameObject().setActive(true);
}

void ShootBullet::onUpdate() {
  if (holdingFall_) holdOnTheFall();
  if (!IsFired) return;
  if (State == 1) {
    State = 2;
  } else if (State == 2) {
    fly();
  }
}

// The camera takes the bullet's rotation too, so it looks along the flight once the bullet has
// turned to its target.
void ShootBullet::placeCamera(const glm::vec3& localPoint) {
  Transform& camera = BulletCam->transform();
  camera.setPositionAndRotation(Bullet->transform().transformPoint(localPoint), Bullet->transform().rotation());
}

void ShootBullet::fly() {
  if (!Bullet || !BulletCam) {
    // Taken away mid-flight (by a script or the scene): end it where it stands.
    State = 3;
    Finished();
    return;
  }
  if (Input::anyPressDown()) isSkipLastBullet() = true;
  const float T = StartToTargetTime;
  // A skip puts t one frame past T, so the arrival test below succeeds in this same update: with T
  // = 2.5 and a frame of 0.02 s, t becomes 2.52.
  const float t = isSkipLastBullet() ? T + Time::unscaledDeltaTime() : Time::unscaledTime() - StartTime;

  Transform& bullet = Bullet->transform();
  if (glm::distance(bullet.position(), TargetPos) > 0.f) bullet.lookAt(TargetPos);
  bullet.setPosition(math::lerp(StartPos, TargetPos, T > 0.f ? t / T : 1.f));
  if (Model) {
    Transform& model = Model->transform();
    model.setLocalRotation(math::fromEuler(model.localEulerAngles() + glm::vec3(0.f, 0.f, kSpinDegreesPerFrame)));
  }
  // With T = 2.5 the camera follows until t = 2.3, then stands still while the bullet flies on. A
  // flight of 0.2 s or less (2 units) never moves it from its starting point.
  if (t < T - kHoldSeconds) placeCamera(math::lerp(kDriftFrom, kDriftTo, T > 0.f ? t / T * kDriftShare : 1.f));
  if (t > T) {
    State = 3;
    Finished();
  }
}

void ShootBullet::Finished() {
  // Normal speed is set first because startFallHold may replace it with fallTimeScale; the other
  // order would undo the slow motion.
  Time::setTimeScale(1.f);
  lastEnemy() = false;
  isSkipLastBullet() = false;
  if (Weapon* weapon = Weapon::shared()) weapon->applyDeferredHit();
  if (fallHoldSeconds > 0.f && BulletCam) startFallHold();
  else giveTheViewBack();
  if (Model) Model->setActive(false);
  // If the hold is still running when this call comes, it does nothing, and endFallHold switches
  // the camera off instead.
  invoke("BulletCamDeactivated", kDeactivateDelay);
  Log::info("finaly bullet destroyed");
  if (Bullet) destroy(Bullet.get());
}

// Undoes the HideScope and hideScreen of FireBullet. The bullet camera is not touched here; its
// callers see to that separately.
void ShootBullet::giveTheViewBack() {
  if (ScopeHandler* scope = ScopeHandler::ins().get()) scope->ShowScope();
  showScreen();
}

// The kill is the moment the shot was for: the camera stays with the soldier as it falls, in
// slow motion, then hands the view back.
void ShootBullet::startFallHold() {
  holdingFall_ = true;
  fallHoldStart_ = Time::unscaledTime();
  fallCameraFrom_ = BulletCam->transform().position();
  Time::setTimeScale(fallTimeScale);
}

void ShootBullet::holdOnTheFall() {
  const float t = (Time::unscaledTime() - fallHoldStart_) / fallHoldSeconds;
  if (!BulletCam || t >= 1.f || Input::anyPressDown()) {
    endFallHold();
    return;
  }
  // The camera backs off along the line from the target to where it stood. When the two all but
  // coincide there is no direction to normalise, so a fixed one is used.
  glm::vec3 away = fallCameraFrom_ - TargetPos;
  away = glm::length(away) > 1e-4f ? glm::normalize(away) : glm::vec3(0.f, 0.f, -1.f);
  // Fast at first, then settling: at t = 0.5 it is already 0.75, which with a fallPullBack of 1.5
  // puts the camera 1.125 units back and about 0.34 up.
  const float eased = 1.f - (1.f - t) * (1.f - t);
  const glm::vec3 at = fallCameraFrom_ + (away * fallPullBack + glm::vec3(0.f, fallPullBack * 0.3f, 0.f)) * eased;
  // Looking a little below the struck part, where the body goes.
  BulletCam->transform().setPositionAndRotation(at,
                                                math::lookRotation(TargetPos - glm::vec3(0.f, 0.5f * eased, 0.f) - at));
}

void ShootBullet::endFallHold() {
  holdingFall_ = false;
  // A window opened meanwhile (the pause) keeps the game frozen.
  if (Time::timeScale() == fallTimeScale) Time::setTimeScale(1.f);
  giveTheViewBack();
  // A flight begun during the hold uses the same camera, so it stays on for that.
  if (State != 1 && State != 2) switchOffBulletCam();
}

void ShootBullet::BulletCamDeactivated() {
  // A new flight may have started in the meantime, or the view still follows the fall.
  if (State == 1 || State == 2 || holdingFall_) return;
  switchOffBulletCam();
}

void ShootBullet::switchOffBulletCam() {
  if (!BulletCam) return;
  BulletCam->setEnabled(false);
  BulletCam->gameObject().setActive(false);
}

void ShootBullet::hideScreen() {
  for (const Ref<GameObject>& object : hideDuringFlight)
    if (object && object->activeSelf()) {
      object->setActive(false);
      hidden_.push_back(object);
    }
}

void ShootBullet::showScreen() {
  for (const Ref<GameObject>& object : hidden_)
    if (object) object->setActive(true);
  // Emptying the list makes a repeated call do nothing, as when onDisable ends a hold and a flight
  // together.
  hidden_.clear();
}

}  // namespace sl
