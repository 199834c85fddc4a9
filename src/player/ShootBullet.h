#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/GameState.h"
#include "platform/engine/Reflect.h"
#include "platform/fps/BodyPartDamage.h"
#include "platform/fps/HitRecord.h"
#include "platform/render/Camera.h"

namespace sl {

// The bullet camera: replays the shot that kills a level's last living enemy. The game
// freezes, a bullet made from the template "BulletNew2" flies from the muzzle to the struck body
// part at 10 units a second of real time with the bullet camera riding beside it, and only when
// it arrives does the weapon's held hit land. A press of any key, button or finger skips to the
// arrival; the setting "BulletCamera" 0 and a clear isActivateLastBullet turn the replays off.
// Placed once in the gameplay scene; it arms the weapons' hit hook while it exists.
class ShootBullet : public Component {
public:
  static void reflect(Reflect<ShootBullet>& r);

  static constexpr float kBulletSpeed = 10.f;
  // The camera stops following this long before the arrival and watches the bullet go in.
  static constexpr float kHoldSeconds = 0.2f;
  static constexpr float kDeactivateDelay = 0.5f;
  static inline const std::string kBulletTemplate = "BulletNew2";
  static inline const std::string kModelName = "Model";

  // The bullet of the current flight and its visible, spinning child "Model".
  Ref<GameObject> Bullet;
  Ref<GameObject> Model;
  // The scene's bullet-view camera: drawn over the main view during a flight.
  Ref<Camera> BulletCam;
  bool IsFired = false;
  // Unscaled time.
  float StartTime = 0.f;
  glm::vec3 StartPos{0.f};
  glm::vec3 TargetPos{0.f};
  // 0 idle, 1 fired (the flight starts next frame), 2 flying, 3 arrived.
  std::int32_t State = 0;
  glm::vec3 BulletInitialPos{0.f};
  float Distance = 0.f;
  // Unscaled seconds.
  float StartToTargetTime = 0.f;
  // Whether this scene replays the last kill of a level at all.
  bool isActivateLastBullet = true;
  // Shown again after a flight if they were shown before it: the play screen's controls and
  // counters, which would otherwise lie over the bullet's view.
  std::vector<Ref<GameObject>> hideDuringFlight;
  // After the impact the bullet view stays on the falling soldier this many unscaled seconds,
  // the game running at fallTimeScale, and backs away by fallPullBack units to frame the fall;
  // a press ends it. 0: the view returns at the impact.
  float fallHoldSeconds = 0.f;
  float fallTimeScale = 0.25f;
  float fallPullBack = 1.5f;

  struct RunState {
    Ref<ShootBullet> ins;
    // While set, the weapon's body-part hits on enemies are replayed; set for the shot that
    // kills the level's last living enemy, cleared when its flight ends.
    bool lastEnemy = false;
    // A press during the flight asked for its end.
    bool isSkipLastBullet = false;
  };
  static Ref<ShootBullet>& ins() { return gameState<RunState>().ins; }
  static bool& lastEnemy() { return gameState<RunState>().lastEnemy; }
  static bool& isSkipLastBullet() { return gameState<RunState>().isSkipLastBullet; }

  // Starts a flight from the muzzle to the struck part. Without the bullet's template or its
  // "Model", or without BulletCam, it warns once and the hit lands at once.
  void FireBullet(glm::vec3 StartPosition, glm::vec3 TargetPosition, glm::quat Rot);
  void BulletCamActivated();
  void Finished();
  // After the flight's last look at the target: the bullet view is switched off.
  void BulletCamDeactivated();

  // Whether a hit of `part` is the one that kills the level's last living enemy: the level's
  // last wave is being fought, the struck character is its only living soldier, and the hit
  // takes at least its remaining hit points.
  static bool killsLastEnemy(const BodyPartDamage& part, const HitRecord& hit);

  void onCreate() override;
  void onUpdate() override;
  void onDisable() override;
  void onDestroy() override;

private:
  void fly();
  void placeCamera(const glm::vec3& localPoint);
  void landAtOnce(const std::string& why);
  void switchOffBulletCam();
  void hideScreen();
  void showScreen();
  void giveTheViewBack();
  void startFallHold();
  void holdOnTheFall();
  void endFallHold();

  std::vector<Ref<GameObject>> hidden_;
  bool holdingFall_ = false;
  float fallHoldStart_ = 0.f;
  glm::vec3 fallCameraFrom_{0.f};
};

}  // namespace sl
