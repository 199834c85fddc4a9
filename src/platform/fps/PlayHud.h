#pragma once
#include <optional>
#include <string>

#include "platform/audio/AudioClipCodec.h"
#include "platform/engine/Component.h"
#include "platform/engine/Reflect.h"
#include "platform/fps/PlayerBody.h"
#include "platform/fps/WeaponInventory.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace sl {

// The play HUD over the level: the crosshair (hidden while the player aims, when the scope or
// the sights take over), the magazine and reserve of the weapon in hand, a reload bar, the
// health bar with a red vignette that deepens as health falls, an arrow at the screen's edge
// pointing to whoever hit the player (fading out), and a hit marker when a shot strikes a
// character: on a kill it grows, turns red and changes shape (the designer's ring to a cross),
// so a kill never rests on colour alone, and a head kill calls out "HEADSHOT". Each cue
// has its sound. The widgets are the designer's; this fills them in every frame.
class PlayHud : public Component {
public:
  static void reflect(Reflect<PlayHud>& r) {
    r.field("crosshair", &PlayHud::crosshair)
        .field("txtAmmo", &PlayHud::txtAmmo)
        .field("imgReload", &PlayHud::imgReload)
        .field("reloadBar", &PlayHud::reloadBar)
        .field("imgHealth", &PlayHud::imgHealth)
        .field("txtHealth", &PlayHud::txtHealth)
        .field("imgHitDirection", &PlayHud::imgHitDirection)
        .field("imgHitMarker", &PlayHud::imgHitMarker)
        .field("txtHeadshot", &PlayHud::txtHeadshot)
        .field("imgVignette", &PlayHud::imgVignette)
        .field("hitDirectionEdgeMargin", &PlayHud::hitDirectionEdgeMargin)
        .field("hitDirectionSeconds", &PlayHud::hitDirectionSeconds)
        .nonNegative()
        .field("hitMarkerSeconds", &PlayHud::hitMarkerSeconds)
        .nonNegative()
        .field("healthColor", &PlayHud::healthColor)
        .field("lowHealthColor", &PlayHud::lowHealthColor)
        .field("hitColor", &PlayHud::hitColor)
        .field("killColor", &PlayHud::killColor)
        .field("headShotColor", &PlayHud::headShotColor)
        .field("killMarkerScale", &PlayHud::killMarkerScale)
        .field("killMarkerSprite", &PlayHud::killMarkerSprite)
        .field("headshotSeconds", &PlayHud::headshotSeconds)
        .field("vignetteMaxAlpha", &PlayHud::vignetteMaxAlpha)
        .field("hitSound", &PlayHud::hitSound)
        .field("killSound", &PlayHud::killSound)
        .field("headshotSound", &PlayHud::headshotSound)
        .field("hurtSound", &PlayHud::hurtSound)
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
  // The hit points as a number beside the bar, so health never rests on the bar's colour alone;
  // rounded up, so a living player never reads 0.
  Ref<Text> txtHealth;
  // An arrow pointing up, turned toward the attacker; its alpha fades over hitDirectionSeconds.
  Ref<UiImage> imgHitDirection;
  Ref<UiImage> imgHitMarker;
  // Shown for headshotSeconds after a head kill.
  Ref<Text> txtHeadshot;
  // Over the whole screen; its alpha is vignetteMaxAlpha times the share of hit points lost.
  Ref<UiImage> imgVignette;
  // UI units between the direction arrow and the edge of the canvas's reference screen.
  float hitDirectionEdgeMargin = 60.f;
  float hitDirectionSeconds = 2.f;
  float hitMarkerSeconds = 0.35f;
  // The health bar's colour, and below kLowHealth of the hit points its warning colour.
  glm::vec4 healthColor{0.35f, 0.85f, 0.4f, 0.9f};
  glm::vec4 lowHealthColor{0.9f, 0.2f, 0.15f, 0.9f};
  static constexpr float kLowHealth = 0.3f;
  glm::vec4 hitColor{1.f, 1.f, 1.f, 0.9f};
  glm::vec4 killColor{1.f, 0.25f, 0.2f, 1.f};
  // A head shot that does not kill.
  glm::vec4 headShotColor{1.f, 0.8f, 0.1f, 1.f};
  // How much larger the marker is drawn for a kill.
  float killMarkerScale = 1.8f;
  // The marker's picture for a kill, in place of the one the designer gave imgHitMarker.
  std::string killMarkerSprite = "Cross";
  float headshotSeconds = 1.f;
  float vignetteMaxAlpha = 0.6f;
  ClipPtr hitSound;
  ClipPtr killSound;
  ClipPtr headshotSound;
  ClipPtr hurtSound;
  // None: the first in the scene.
  Ref<WeaponInventory> inventory;
  Ref<PlayerBody> playerBody;

  void onLateUpdate() override;

private:
  void showWeapon(const Weapon* weapon);
  void showHitMarker(const Weapon* weapon);
  void showHealth();
  void showHitDirection();
  void play(const ClipPtr& clip) const;

  // The marker's designed size, taken the first time it is shown.
  glm::vec2 markerSize_{0.f};
  std::optional<std::string> markerSprite_;
  // The latest hits already answered with a sound.
  float heardCharacterHit_ = -1000.f;
  float heardPlayerHit_ = -1000.f;
  float headshotUntil_ = -1000.f;
  float arrowAlpha_ = -1.f;
};

}  // namespace sl
