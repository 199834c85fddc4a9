#pragma once
#include <glm/vec3.hpp>

#include "platform/audio/AudioClipCodec.h"
#include "platform/engine/Component.h"
#include "platform/engine/Reflect.h"

namespace sl {

class NpcAgent;

// A soldier's rifle. The agent asks for one shot per shot sequence; the rifle fires the rest of
// its burst by itself on later frames while the agent's target stays valid. Shots leave the
// agent's eye point toward its aim point, spread wider the farther the target, and hit only the
// layers of the agent's sight mask.
class NpcAttack : public Component {
public:
  static void reflect(Reflect<NpcAttack>& r) {
    r.field("burstShots", &NpcAttack::burstShots)
        .field("randomExtraShots", &NpcAttack::randomExtraShots)
        .field("fireInterval", &NpcAttack::fireInterval)
        .nonNegative()
        .field("magazineSize", &NpcAttack::magazineSize)
        .field("reloadTime", &NpcAttack::reloadTime)
        .nonNegative()
        .field("damage", &NpcAttack::damage)
        .field("baseInaccuracy", &NpcAttack::baseInaccuracy)
        .field("inaccuracyPerUnit", &NpcAttack::inaccuracyPerUnit)
        .field("range", &NpcAttack::range)
        .nonNegative()
        .field("muzzleFlash", &NpcAttack::muzzleFlash)
        .field("gunshot", &NpcAttack::gunshot)
        .field("gunshotVolume", &NpcAttack::gunshotVolume)
        .field("tracerSeconds", &NpcAttack::tracerSeconds)
        .nonNegative()
        .field("nearMissDistance", &NpcAttack::nearMissDistance)
        .nonNegative()
        .runtimeField("shotsFired", &NpcAttack::shotsFired)
        .runtimeField("ammo", &NpcAttack::ammo);
  }

  int burstShots = 3;
  int randomExtraShots = 2;  // each burst adds 0 to this many shots
  float fireInterval = 0.15f;
  int magazineSize = 30;
  float reloadTime = 2.5f;
  float damage = 6.f;
  float baseInaccuracy = 1.f;       // degrees of spread at the muzzle
  float inaccuracyPerUnit = 0.04f;  // degrees added per unit of distance to the aim point
  float range = 300.f;
  Ref<GameObject> muzzleFlash;  // shown for a moment at each shot
  ClipPtr gunshot;
  float gunshotVolume = 1.f;
  float tracerSeconds = 0.06f;  // 0: no tracer; fades within Tracer::kMaxSeconds at most
  // A shot at someone else passing this close to the player is captioned as a near miss.
  float nearMissDistance = 2.5f;

  int shotsFired = 0;
  int ammo = 0;

  // The agent's request: a shot now unless reloading or the last shot is younger than the fire
  // interval, followed by the rest of a burst.
  void fire();
  bool reloading() const { return reloading_; }

  void onCreate() override;
  void onUpdate() override;

private:
  void shootOnce();
  bool burstMayGoOn() const;
  void spawnTracer(const glm::vec3& from, const glm::vec3& to);
  // Gunfire at the player, or a shot passing close by, for the sound captions.
  void captionShot(const glm::vec3& origin, const glm::vec3& end, bool hitPlayer);

  NpcAgent* shooter() const;
  int burstLeft_ = 0;
  float lastShot_ = -1e9f;
  bool reloading_ = false;
  float reloadEnds_ = 0.f;
  float flashEnds_ = 0.f;
};

}  // namespace sl
