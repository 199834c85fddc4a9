/*
 * Looks up a struck object's surface name through its parents and returns it by reference, which
 * is why the fallback name is static.
 */
#include "platform/fps/ImpactSurface.h"

namespace sl {

const std::string& ImpactSurface::of(const GameObject& object) {
  static const std::string kDefault = "default";
  const ImpactSurface* found = object.getComponentInParent<ImpactSurface>();
  return found ? found->surface : kDefault;
}

}  // namespace sl
