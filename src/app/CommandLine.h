#pragma once
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/RunOptions.h"

namespace sl {

// The sightline command line (CLI11).
class CommandLine {
public:
  struct Result {
    // None: the process ends at once with exitCode (after --help, or a bad option or value).
    std::optional<RunOptions> options;
    int exitCode = 0;
  };

  // `args` excludes the program name. --help goes to `out`; a bad option or value is reported
  // on `err` as one line and gives exit code 2.
  static Result parse(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};

}  // namespace sl
