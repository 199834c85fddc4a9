#pragma once

namespace sl {

// Makes the collider components, Rigidbody and CharacterMover loadable by name from scene files
// and templates, and adds the console's `debug-colliders true|false`. Later calls do nothing.
void registerPhysicsComponents();

}  // namespace sl
