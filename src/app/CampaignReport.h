#pragma once
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/CampaignRun.h"
#include "app/RunOptions.h"

namespace sl {

// --campaign-report RUNS: every level of the level list (or those --level names) played RUNS
// times by the bot, each run
// in a process of its own (as many at once as --jobs, by default one per CPU the process may use) with a fresh
// temporary data folder and the seed N + 1000 * level + run. Prints a line per level and a
// total line, and writes the same as JSON to --report FILE and as a chart to --chart FILE.
class CampaignReport {
public:
  // One level's runs, or with index -1 all of them.
  struct Summary {
    int index = -1;
    std::string name;
    int runs = 0;
    int cleared = 0;
    // Of the cleared runs; of all runs when none was cleared.
    double medianSeconds = 0.0;
    int shots = 0;
    int hits = 0;
    int headShots = 0;
    double damageTaken = 0.0;
    int deaths = 0;

    int hitPercent() const;
    // "level 0 Harbour Watch: cleared 9/10, median 41.2 s, shots 31, hits 74%, head shots 6,
    // damage taken 120, deaths 1", or with index -1 the same after "total".
    std::string line() const;
    nlohmann::json toJson() const;
  };

  // --jobs when given, else one run per CPU the process may use (its affinity mask).
  static int jobsAtOnce(const RunOptions& options);

  static Summary summarise(int index, const std::string& name, const std::vector<RunResult>& results);

  // The whole report: 0 when every run played, 1 when a run could not be played or the content
  // has no levels, 2 when a file cannot be written.
  static int run(const RunOptions& options, std::ostream& out, std::ostream& err);
};

}  // namespace sl
