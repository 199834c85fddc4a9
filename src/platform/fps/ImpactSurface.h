#pragma once
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Reflect.h"

namespace sl {

// What a struck object is made of, for the weapon's choice of impact effects; it covers the
// object's children too. Objects without one count as "default".
class ImpactSurface : public Component {
public:
  static void reflect(Reflect<ImpactSurface>& r) { r.field("surface", &ImpactSurface::surface); }

  // "concrete", "metal", "wood", "flesh", ... as the weapons' impact lists name them.
  std::string surface = "default";

  // The surface of the object or of its nearest parent that names one.
  static const std::string& of(const GameObject& object);
};

}  // namespace sl
