#pragma once

namespace sl {

// Adds the input commands to the automation console: press, hold, release, axis, key, pointer
// and touch. The input has no components to register.
void registerInputModule();

}  // namespace sl
