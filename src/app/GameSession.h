#pragma once
#include <ostream>

#include "app/RunOptions.h"

namespace sl {

// One run of sightline after its command line was read: validation, or the game headless,
// optionally driven by a script. Returns the process's exit code: 0 done, 1 a failed check or
// broken content, 2 a bad value or a script line that cannot run.
class GameSession {
public:
  static int run(const RunOptions& options, std::ostream& out, std::ostream& err);
};

}  // namespace sl
