#include "showcase/ShowcaseRegistration.h"

#include "platform/engine/ComponentType.h"
#include "showcase/ClipPose.h"
#include "showcase/FPS.h"
#include "showcase/FPSSetting.h"
#include "showcase/TestAnimations.h"

namespace sl {

void registerShowcase() {
  registerComponent<FPS>();
  registerComponent<FPSSetting>();
  registerComponent<TestAnimations>();
  registerComponent<ClipPose>();
}

}  // namespace sl
