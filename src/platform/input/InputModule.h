#pragma once

namespace sl {

// Registers the PlayInput component and adds the input commands to the automation console:
// press, hold, release, axis, key, pointer and touch drive the devices and the touch-input
// layer, touch-controls switches the on-screen controls, and expect-button, expect-key and
// expect-axis check them.
void registerInputModule();

}  // namespace sl
