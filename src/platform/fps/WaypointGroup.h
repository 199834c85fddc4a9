#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Reflect.h"

namespace sl {

// A patrol route: an ordered list of waypoint objects, authored in the scene beside the soldiers
// that walk it.
class WaypointGroup : public Component {
public:
  static void reflect(Reflect<WaypointGroup>& r) { r.field("wayPoints", &WaypointGroup::wayPoints); }

  std::vector<Ref<GameObject>> wayPoints;

  // The place of a waypoint in the list by identity, or -1.
  int indexOf(const GameObject* waypoint) const;
};

}  // namespace sl
