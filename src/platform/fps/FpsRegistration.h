#pragma once

namespace sl {

// The character framework's components and the console's `kill PATH`.
void registerFpsComponents();

}  // namespace sl
