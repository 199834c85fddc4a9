#pragma once
#include <ostream>
#include <string>
#include <vector>

namespace sl {

// --validate-data: reads every scene, template, data asset and animator of the content folder,
// and the content settings, the way a run would, without touching the world or the store; and
// checks that every sprite a UI image names exists; then plays no game but checks the levels of
// "GamePlay" as the game would meet them (see GameChecks).
class DataValidator {
public:
  struct Report {
    int scenes = 0;
    int templates = 0;
    int assets = 0;
    int animators = 0;
    // One line per problem, each naming the file, the place inside it and what was expected.
    std::vector<std::string> errors;
  };

  // Needs a current engine (components are built while scenes are staged).
  static Report run();
  // Prints every error, then one summary line; returns the exit code: 1 with errors, else 0.
  static int print(const Report& report, std::ostream& out);
};

}  // namespace sl
