#pragma once

namespace sl {

// The player-view subsystem's components.
void registerPlayerComponents();

}  // namespace sl
