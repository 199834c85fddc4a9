#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Reflect.h"
#include "platform/fps/PlayerBody.h"
#include "platform/fps/WeaponInventory.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace sl {

// The play HUD over the level: the crosshair (hidden while the player aims, when the scope or
// the sights take over), the magazine and reserve of the weapon in hand, a reload bar, the
// health bar, a marker on a ring round the centre pointing to whoever hit the player, and a hit
// marker when a shot strikes a character (its colour tells a kill and a head shot apart). The
// widgets are the designer's; this fills them in every frame.
class PlayHud : public Component {
public:
  static void reflect(Reflect<PlayHud>& r) {
    r.field("crosshair", &PlayHud::crosshair)
        .field("txtAmmo", &PlayHud::txtAmmo)
        .field("imgReload", &PlayHud::imgReload)
        .field("reloadBar", &PlayHud::reloadBar)
        .field("imgHealth", &PlayHud::imgHealth)
        .field("imgHitDirection", &PlayHud::imgHitDirection)
        .field("imgHitMarker", &PlayHud::imgHitMarker)
        .field("hitDirectionRadius", &PlayHud::hitDirectionRadius)
        .field("hitDirectionSeconds", &PlayHud::hitDirectionSeconds).nonNegative()
        .field("hitMarkerSeconds", &PlayHud::hitMarkerSeconds).nonNegative()
        .field("hitColor", &PlayHud::hitColor)
        .field("killColor", &PlayHud::killColor)
        .field("headShotColor", &PlayHud::headShotColor)
        .field("inventory", &PlayHud::inventory)
        .field("playerBody", &PlayHud::playerBody);
  }

  Ref<GameObject> crosshair;
  // "MAG / RESERVE".
  Ref<Text> txtAmmo;
  // Filled by the reload's progress.
  Ref<UiImage> imgReload;
  // The whole reload bar, its backing and all, shown only while reloading; none: imgReload alone.
  Ref<GameObject> reloadBar;
  // Filled by the share of hit points left.
  Ref<UiImage> imgHealth;
  Ref<UiImage> imgHitDirection;
  Ref<UiImage> imgHitMarker;
  // UI units from the screen's centre to the direction marker.
  float hitDirectionRadius = 120.f;
  float hitDirectionSeconds = 1.5f;
  float hitMarkerSeconds = 0.35f;
  glm::vec4 hitColor{1.f, 1.f, 1.f, 0.9f};
  glm::vec4 killColor{1.f, 0.25f, 0.2f, 1.f};
  glm::vec4 headShotColor{1.f, 0.8f, 0.1f, 1.f};
  // None: the first in the scene.
  Ref<WeaponInventory> inventory;
  Ref<PlayerBody> playerBody;

  void onLateUpdate() override;

private:
  void showWeapon(const Weapon* weapon);
  void showHealth();
  void showHitDirection();
};

}  // namespace sl
