#include "showcase/ShowcaseRegistration.h"

#include "platform/engine/ComponentType.h"
#include "showcase/FPS.h"
#include "showcase/FPSSetting.h"

namespace sl {

void registerShowcase() {
  registerComponent<FPS>();
  registerComponent<FPSSetting>();
}

}  // namespace sl
