/*
 * Each update turns keyboard and mouse input into movement, aim, jump and reload state, fires when
 * allowed, and passes the state to the animator. Reload input does not add cartridges itself: it
 * sets `reloading`, and `LoadMag` or `LoadSingle` does the filling. `mag` ties the two sides
 * together, as `Shoot` lowers it, the loaders raise it, and its value decides whether a shot may
 * fire. `Eject` turns the empty-magazine layer on at zero, and `LoadMag` turns it off.
 */
#include "player/WeaponScript.h"

#include <algorithm>
#include <string>

#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/LoadContext.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/fps/MagazineCheck.h"
#include "platform/input/Input.h"
#include "platform/math/Math.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Particles.h"

namespace sl {

namespace {
constexpr int kLeftButton = 0;
constexpr int kRightButton = 1;
// Must stay the layer that WeaponPose reads to hold the slide back.
constexpr int kEmptyMagazineLayer = 1;

void requireScriptMagazine(const WeaponScript& weapon, LoadContext& context) {
  requireMagazine(context, "magSize", weapon.magSize, "cartridge", "rof", weapon.rof);
}

}  // namespace

void WeaponScript::reflect(Reflect<WeaponScript>& r) {
  r.runtimeField("a", &WeaponScript::a)
      .runtimeField("co", &WeaponScript::co)
      .runtimeField("au", &WeaponScript::au)
      .field("au_shot", &WeaponScript::au_shot)
      .field("magSize", &WeaponScript::magSize)
      .runtimeField("mag", &WeaponScript::mag)
      .field("loadType", &WeaponScript::loadType)
      .field("rof", &WeaponScript::rof)
      .runtimeField("shotTimer", &WeaponScript::shotTimer)
      .field("automatic", &WeaponScript::automatic)
      .runtimeField("aiming", &WeaponScript::aiming)
      .runtimeField("jumping", &WeaponScript::jumping)
      .runtimeField("reloading", &WeaponScript::reloading)
      .runtimeField("curSpeed", &WeaponScript::curSpeed)
      .field("acceleration", &WeaponScript::acceleration)
      .field("casing", &WeaponScript::casing)
      .field("casingSpawn", &WeaponScript::casingSpawn)
      .field("casingForce", &WeaponScript::casingForce)
      .runtimeField("ps", &WeaponScript::ps)
      .op("Shoot", &WeaponScript::Shoot)
      .op("LoadMag", &WeaponScript::LoadMag)
      .op("LoadSingle", &WeaponScript::LoadSingle)
      .op("Eject", &WeaponScript::Eject)
      .op("NoAmmo", &WeaponScript::NoAmmo)
      .check(requireScriptMagazine);
}

// Before the first frame rather than at creation: children are not active yet while their
// parent is being created.
void WeaponScript::onStart() {
  a = gameObject().getComponentInChildren<Animator>();
  au = getComponent<AudioSource>();
  // Emptied first, so that another start would not list the same particle systems twice.
  ps.clear();
  for (Particles* system : gameObject().getComponentsInChildren<Particles>()) ps.emplace_back(system);
  mag = magSize;
}

void WeaponScript::onUpdate() {
  const float dt = Time::deltaTime();
  if (shotTimer > 0.f) shotTimer -= dt;
  if (!co) co = gameObject().getComponentInParent<CharacterMover>();

  const bool moving = Input::axisRaw("Horizontal") != 0.f || Input::axisRaw("Vertical") != 0.f;
  // Shift alone is not running; a movement axis must be pressed too.
  const bool running = moving && Input::key(SDL_SCANCODE_LSHIFT);
  const float targetSpeed = running ? 2.f : moving ? 1.f : 0.f;
  // Running rules out aiming and firing: the aim is dropped and the trigger is not read.
  if (running) {
    aiming = false;
  } else {
    aiming = Input::mouseButton(kRightButton);
    // A click on the screen's buttons (the way back) is no shot.
    const bool fire = (automatic ? Input::mouseButton(kLeftButton) : Input::mouseButtonDown(kLeftButton)) &&
                      !Input::mouseButtonOnUi(kLeftButton);
    if (mag >= 1 && fire && shotTimer <= 0.f) {
      Shoot();
      // The countdown is checked once per update and overshoot is not carried over. With `rof` 0.1
      // and updates of 0.03 s it goes 0.07, 0.04, 0.01, -0.02, so the next shot comes after 0.12
      // s.
      shotTimer = rof;
    }
  }

  jumping = Input::key(SDL_SCANCODE_SPACE);

  if (loadType == ReloadType::Magazine) {
    // The reload lasts only while R is held.
    reloading = Input::key(SDL_SCANCODE_R);
  } else {
    // One press keeps the reload going until the magazine is full or a mouse button is held. The
    // stop test comes second, so pressing R with a full magazine starts nothing.
    if (Input::keyDown(SDL_SCANCODE_R)) reloading = true;
    if (mag == magSize || Input::mouseButton(kLeftButton) || Input::mouseButton(kRightButton)) reloading = false;
  }

  // Closes a share of the gap each update: at 0.02 s and an acceleration of 4 the share is 0.08,
  // so from 0 towards 2 the first step gives 0.16.
  curSpeed = math::lerp(curSpeed, targetSpeed, dt * acceleration);

  if (!a) return;
  a->setBool("aiming", aiming);
  a->setFloat("curSpeed", curSpeed);
  a->setBool("jumping", jumping);
  a->setBool("reloading", reloading);
  // Without a character controller above it, the weapon counts as standing on the ground.
  a->setBool("grounded", co ? co->isGrounded() : true);
}

void WeaponScript::Shoot() {
  // `onUpdate` sets `aiming` before it calls this, so the clip matches the current input.
  if (a) a->crossFade(aiming ? "AimShoot" : "Shoot", 0.02f, 0, 0.f);
  // This method is also registered by name, so the count is kept from going below zero when a call
  // skips `onUpdate`'s check.
  if (mag > 0) mag -= 1;
  if (au_shot && au) au->playOneShot(au_shot);
  for (const Ref<Particles>& system : ps)
    if (system) system->emit(10);
}

void WeaponScript::LoadMag() {
  mag = magSize;
  NoAmmo(false);
}

// A clip event landing in the fade out of a finished reload must not overfill the magazine.
void WeaponScript::LoadSingle() { mag = std::min(mag + 1, magSize); }

void WeaponScript::Eject() {
  // `Shoot` has already taken the cartridge off, so 0 here means that the last one was fired. This
  // comes before the casing check, so a weapon without casings still gets its empty layer.
  if (mag == 0) NoAmmo(true);
  if (!casing || !casingSpawn) return;
  const Transform& spawn = casingSpawn->transform();
  GameObject* shell = instantiate(casing, spawn.position(), spawn.rotation());
  // One random factor scales the whole vector, so casings vary in strength by up to 10 % but not
  // in direction.
  if (auto* body = shell->getComponent<Rigidbody>())
    body->addForce(spawn.transformDirection(casingForce * Random::range(RandomStream::Weapons, 0.9f, 1.1f)));
  shell->transform().setParent(&transform());
  Engine::current().destroy(shell, kCasingSeconds);
}

void WeaponScript::NoAmmo(bool s) {
  // WeaponPose uses this weight as the least distance the slide stays back, as a share of its
  // travel, while the layer is in its locked state.
  if (a) a->setLayerWeight(kEmptyMagazineLayer, s ? 1.f : 0.f);
}

}  // namespace sl
