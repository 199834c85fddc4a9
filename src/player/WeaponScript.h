#pragma once
#include <vector>

#include <glm/vec3.hpp>

#include "platform/audio/AudioClipCodec.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Template.h"
#include "player/ReloadType.h"

namespace sl {

class Animator;
class AudioSource;
class CharacterMover;
class Particles;

// Drives one weapon model's animation controller from the desktop keyboard and mouse (walking,
// running, aiming, jumping, reloading, shooting), counts its magazine, plays the shot sound and
// muzzle particles and throws out spent casings. The reload and shot clips call LoadMag,
// LoadSingle and Eject as animation events.
class WeaponScript : public Component {
public:
  static void reflect(Reflect<WeaponScript>& r);

  // Ejected casings are removed after this many seconds, so a long session leaves no pile.
  static constexpr float kCasingSeconds = 6.f;

  // The first animation controller on this object or below it.
  Ref<Animator> a;
  // The character controller among the parents; looked up each frame until found.
  Ref<CharacterMover> co;
  Ref<AudioSource> au;
  ClipPtr au_shot;
  int magSize = 7;
  // Cartridges left; a full magazine before the first frame.
  int mag = 0;
  ReloadType loadType = ReloadType::Magazine;
  // Seconds between shots.
  float rof = 0.1f;
  // Seconds until the next shot is allowed.
  float shotTimer = 0.f;
  // Fires while the button is held; clear, one shot per press.
  bool automatic = false;
  bool aiming = false;
  bool jumping = false;
  bool reloading = false;
  // Smoothed movement speed: 0 idle, 1 walk, 2 run.
  float curSpeed = 0.f;
  // Rate of curSpeed's approach to its target.
  float acceleration = 4.f;
  Template casing;
  Ref<GameObject> casingSpawn;
  // Ejection force in casingSpawn's own axes.
  glm::vec3 casingForce{0.f};
  std::vector<Ref<Particles>> ps;

  void onStart() override;
  void onUpdate() override;

  void Shoot();
  // Animation events.
  void LoadMag();
  void LoadSingle();
  void Eject();
  // Switches the empty-magazine layer (layer 1) on or off.
  void NoAmmo(bool s);
};

}  // namespace sl
