#pragma once
#include <glm/vec3.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Reflect.h"

namespace sl {

// A way for soldiers between two places the mesh does not join: a ladder, a stair inside a hut.
// It starts at its object and ends at `end`, in the object's own axes; both ends must lie near
// the mesh. Baked with the scene's mesh, like a navigation-static collider.
class NavLink : public Component {
public:
  static void reflect(Reflect<NavLink>& r) {
    r.field("end", &NavLink::end).field("radius", &NavLink::radius).field("bothWays", &NavLink::bothWays);
  }

  glm::vec3 end{0.f};
  float radius = 0.6f;   // units; how near the mesh each end must lie
  bool bothWays = true;  // false: only from the start to the end
};

}  // namespace sl
