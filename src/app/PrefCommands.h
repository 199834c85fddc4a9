#pragma once

namespace sl {

// The automation console's commands on persistent values, through the attached store (Prefs):
//   set-pref KEY int|float VALUE
//   expect-pref KEY int|float VALUE   ints compare exactly, floats within 1e-6
//   print-pref KEY int|float          prints the value on one line
void registerPrefCommands();

}  // namespace sl
