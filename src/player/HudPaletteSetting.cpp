/*
 * Copies the chosen palette once, at start, into the HUD components it finds in the engine. Each
 * component is looked up by type and skipped when absent, as are its unset widgets, so a scene may
 * hold just part of the HUD.
 */
#include "player/HudPaletteSetting.h"

#include "core/GlobalValue.h"
#include "platform/engine/Engine.h"
#include "platform/fps/PlayHud.h"
#include "player/CaptionBoard.h"
#include "player/HudPalette.h"
#include "player/SoldierMarkers.h"

namespace sl {

void HudPaletteSetting::reflect(Reflect<HudPaletteSetting>&) {}

void HudPaletteSetting::onStart() {
  const HudPalette* palette = HudPalette::forChoice(GlobalValue::ColorPalette());
  // An index beyond the last palette ends here too, so an unknown stored choice changes no colour.
  if (!palette) return;
  Engine& engine = *gameObject().engine();
  if (auto* hud = engine.findObjectOfType<PlayHud>()) {
    hud->healthColor = palette->health;
    hud->lowHealthColor = palette->lowHealth;
    hud->hitColor = palette->hit;
    hud->headShotColor = palette->headShot;
    hud->killColor = palette->kill;
    if (hud->txtHeadshot) hud->txtHeadshot->color = palette->kill;
    if (hud->imgHitDirection) hud->imgHitDirection->color = palette->damageArrow;
  }
  // The chevron colour is kept on the component, but the last-soldier image holds its own, so both
  // must be set to match.
  if (auto* markers = engine.findObjectOfType<SoldierMarkers>()) {
    markers->chevronColor = palette->soldierMarker;
    if (markers->imgLastSoldier) markers->imgLastSoldier->color = palette->soldierMarker;
  }
  if (auto* board = engine.findObjectOfType<CaptionBoard>()) {
    if (board->txtSubtitle) board->txtSubtitle->color = palette->subtitle;
    if (board->txtCaptions) board->txtCaptions->color = palette->caption;
  }
}

}  // namespace sl
