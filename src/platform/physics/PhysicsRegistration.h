#pragma once

namespace sl {

// Makes the collider components, Rigidbody and CharacterMover loadable by name from scene files
// and templates.
void registerPhysicsComponents();

}  // namespace sl
