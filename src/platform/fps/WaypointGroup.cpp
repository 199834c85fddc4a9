/*
 * Finds a waypoint's first place in the route by comparing pointers; null matches nothing, not
 * even an empty entry.
 */
#include "platform/fps/WaypointGroup.h"

namespace sl {

int WaypointGroup::indexOf(const GameObject* waypoint) const {
  for (size_t i = 0; i < wayPoints.size(); ++i)
    if (waypoint && wayPoints[i].get() == waypoint) return static_cast<int>(i);
  return -1;
}

}  // namespace sl
