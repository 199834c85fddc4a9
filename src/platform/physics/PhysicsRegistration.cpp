#include "platform/physics/PhysicsRegistration.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace sl {

void registerPhysicsComponents() {
  registerComponent<BoxCollider>();
  registerComponent<SphereCollider>();
  registerComponent<CapsuleCollider>();
  registerComponent<MeshCollider>();
  registerComponent<Rigidbody>();
  registerComponent<CharacterMover>();
}

}  // namespace sl
