#pragma once

namespace sl {

// Adds the input commands to the automation console: press, hold, release, axis, key, pointer
// and touch to drive the devices and the touch-input layer, expect-button, expect-key and
// expect-axis to check them. The input has no components to register.
void registerInputModule();

}  // namespace sl
