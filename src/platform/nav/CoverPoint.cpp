/*
 * Adds the component to the position query service when enabled and takes it out when disabled.
 */
#include "platform/nav/CoverPoint.h"

#include "platform/engine/Engine.h"
#include "platform/nav/PositionQueryService.h"

namespace sl {

void CoverPoint::onEnable() { Engine::current().service<PositionQueryService>().addCover(*this); }

void CoverPoint::onDisable() {
  // Without a current engine there is no service to leave.
  if (Engine::hasCurrent()) Engine::current().service<PositionQueryService>().removeCover(*this);
}

}  // namespace sl
