/*
 * Registers the showcase component types with the engine in one call, so it has to run before any
 * scene that uses them is loaded; a new showcase component needs its own line here.
 */
#include "showcase/ShowcaseRegistration.h"

#include "platform/engine/ComponentType.h"
#include "showcase/AvatarEditor.h"
#include "showcase/ClipPose.h"
#include "showcase/FPS.h"
#include "showcase/FPSSetting.h"
#include "showcase/JointAttachment.h"
#include "showcase/SkinColors.h"
#include "showcase/TestAnimations.h"

namespace sl {

void registerShowcase() {
  registerComponent<FPS>();
  registerComponent<FPSSetting>();
  registerComponent<TestAnimations>();
  registerComponent<ClipPose>();
  registerComponent<JointAttachment>();
  registerComponent<AvatarEditor>();
  registerComponent<SkinColors>();
}

}  // namespace sl
