/*
 * Registers the physics components, the height grid asset and a console command, once per process.
 */
#include "platform/physics/PhysicsRegistration.h"

#include <mutex>

#include "platform/engine/Console.h"
#include "platform/engine/Engine.h"
#include "platform/engine/HeightGrid.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsService.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace sl {

void registerPhysicsComponents() {
  // Threads arriving during the first call wait for it to finish. If registration throws, the flag
  // stays unset and the next call tries again.
  static std::once_flag once;
  std::call_once(once, [] {
    registerComponent<BoxCollider>();
    registerComponent<SphereCollider>();
    registerComponent<CapsuleCollider>();
    registerComponent<MeshCollider>();
    registerAsset<HeightGrid>();
    registerComponent<Rigidbody>();
    registerComponent<CharacterMover>();
    // The command finds the service through the context it is run with, so registering it needs no
    // engine.
    Console::addCommand(
        "debug-colliders", "debug-colliders true|false",
        [](ConsoleContext& context, const std::vector<std::string>& args) {
          Console::expectArgs(args, 1, 1);
          context.engine.service<PhysicsService>().setDebugDrawEnabled(Console::parseBool(args[0], "the debug view"));
        });
  });
}

}  // namespace sl
