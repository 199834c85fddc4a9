/*
 * Wires the button on creation and decides at start whether it shows; a click passes the wish on
 * to the ReplayRequests service.
 */
#include "level/WatchReplay.h"

#include "platform/engine/Engine.h"
#include "platform/engine/ReplayRequests.h"
#include "platform/ui/Button.h"

namespace sl {

void WatchReplay::reflect(Reflect<WatchReplay>& r) {
  r.field("btnWatchReplay", &WatchReplay::btnWatchReplay).op("WatchReplayClick", &WatchReplay::WatchReplayClick);
}

void WatchReplay::onCreate() { callOnClick(btnWatchReplay, this, &WatchReplay::WatchReplayClick); }

void WatchReplay::onStart() {
  // Asked once: a later change of watchable() does not show or hide the button.
  if (btnWatchReplay) btnWatchReplay->gameObject().setActive(Engine::current().service<ReplayRequests>().watchable());
}

void WatchReplay::WatchReplayClick() { Engine::current().service<ReplayRequests>().askToWatch(); }

}  // namespace sl
