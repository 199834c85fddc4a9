/*
 * Plays the chosen levels several times each in child processes of this same program and sums up
 * the results. run checks the level list, queues one job per level and run, and keeps up to a set
 * number of children going, each in its own temporary folder. A finished child's result is read
 * back from its folder; a run that fails becomes a message and does not stop the others.
 * Afterwards the results are grouped by level, summarised, printed, and optionally written as JSON
 * and a chart.
 */
#include "app/CampaignReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "app/CampaignChart.h"
#include "app/ChildProcess.h"
#include "app/TempRoot.h"
#include "core/Difficulty.h"
#include "level/LevelManager.h"
#include "platform/engine/Content.h"
#include "platform/engine/ContentError.h"
#include "platform/engine/UsableCpus.h"
#include "platform/fps/RunStats.h"

namespace sl {
namespace {

// A name's position in the returned list is the level number used throughout the report. An asset
// of another type gives a null cast and so a ContentError.
std::vector<std::string> levelNames() {
  auto list = std::dynamic_pointer_cast<LevelManager>(Content::asset("LevelManager"));
  if (!list) throw ContentError(Content::displayPath("assets", "LevelManager"), "", "is not a level list");
  std::vector<std::string> names;
  for (const LevelManager::Levels& level : list->levels) names.push_back(level.name);
  return names;
}

// Returns the last line that is not empty, or an empty string for a file that cannot be opened.
// For a result file that empty string then fails to parse, which marks the run as not played.
std::string lastLine(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::string line, last;
  while (std::getline(in, line))
    if (!line.empty()) last = line;
  return last;
}

struct Job {
  int level = 0;
  int run = 0;
  // Empty while the job is queued; set when its process is about to start.
  std::filesystem::path folder;

  std::string where() const { return "level " + std::to_string(level) + " run " + std::to_string(run); }
};

// The runs playing now, by process. Should the report stop early (a folder or a process it
// cannot make), those still playing are ended before their folders are removed.
struct Running {
  ~Running() {
    for (const auto& [pid, job] : jobs) ChildProcess::stop(pid);
  }
  std::map<pid_t, Job> jobs;
};

std::string fixed(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

}  // namespace

int CampaignReport::Summary::hitPercent() const { return RunStats::hitPercent(hits, shots); }

std::string CampaignReport::Summary::line() const {
  std::ostringstream text;
  // A negative index marks the total over all levels, which has no index or name to show. toJson
  // applies the same test.
  if (index >= 0) text << "level " << index << ' ' << name << ": ";
  else text << "total: ";
  text << "cleared " << cleared << '/' << runs << ", median " << fixed(medianSeconds, 1) << " s, shots " << shots
       << ", hits " << hitPercent() << "%, head shots " << headShots << ", damage taken " << std::lround(damageTaken)
       << ", deaths " << deaths;
  return text.str();
}

nlohmann::json CampaignReport::Summary::toJson() const {
  nlohmann::json json{{"runs", runs},
                      {"cleared", cleared},
                      {"medianSeconds", std::round(medianSeconds * 10.0) / 10.0},
                      {"shots", shots},
                      {"hits", hits},
                      {"hitPercent", hitPercent()},
                      {"headShots", headShots},
                      {"damageTaken", std::lround(damageTaken)},
                      {"deaths", deaths}};
  if (index >= 0) {
    json["index"] = index;
    json["name"] = name;
  }
  return json;
}

CampaignReport::Summary CampaignReport::summarise(int index, const std::string& name,
                                                  const std::vector<RunResult>& results) {
  Summary summary;
  summary.index = index;
  summary.name = name;
  summary.runs = static_cast<int>(results.size());
  std::vector<double> clearedTimes, allTimes;
  for (const RunResult& result : results) {
    if (result.cleared) {
      ++summary.cleared;
      clearedTimes.push_back(result.seconds);
    }
    allTimes.push_back(result.seconds);
    summary.shots += result.shots;
    summary.hits += result.hits;
    summary.headShots += result.headShots;
    summary.damageTaken += result.damageTaken;
    summary.deaths += result.deaths;
  }
  // Times of uncleared runs count only when no run cleared the level. Cleared runs of 40 and 50 s
  // beside a failed one of 300 s give a median of 45 s, not 50.
  std::vector<double>& times = clearedTimes.empty() ? allTimes : clearedTimes;
  if (!times.empty()) {
    std::sort(times.begin(), times.end());
    const size_t middle = times.size() / 2;
    // An even count averages the two middle values: for 30, 40, 50 and 70, middle is 2 and the
    // result is (40 + 50) / 2 = 45.
    summary.medianSeconds = times.size() % 2 ? times[middle] : (times[middle - 1] + times[middle]) / 2.0;
  }
  return summary;
}

int CampaignReport::jobsAtOnce(const RunOptions& options) { return options.jobs.value_or(usableCpuCount()); }

// Returns 0 when every run was played and all requested files were written, 1 for a content
// problem, a stopped report or any run not played, and 2 for a level number past the list or an
// output file that cannot be written. options.campaignReport must hold a value, as it is read
// without a check.
int CampaignReport::run(const RunOptions& options, std::ostream& out, std::ostream& err) {
  std::vector<std::string> names;
  try {
    names = levelNames();
  } catch (const ContentError& error) {
    err << "sightline: " << error.what() << '\n';
    return 1;
  }
  if (names.empty()) {
    err << "sightline: " << Content::displayPath("assets", "LevelManager") << " lists no levels to play\n";
    return 1;
  }
  std::vector<int> chosen = options.levels;
  // Checked before any process starts. With ten levels, 9 is the highest accepted number and 10
  // ends the report with code 2.
  for (int level : chosen)
    if (level >= static_cast<int>(names.size())) {
      err << "sightline: --level " << level << ": no such level; the level list's levels are 0 to " << names.size() - 1
          << '\n';
      return 2;
    }
  if (chosen.empty())
    for (int level = 0; level < static_cast<int>(names.size()); ++level) chosen.push_back(level);
  // std::unique drops only neighbouring repeats, hence the sort: 3, 1, 3 becomes 1, 3. A repeated
  // level would otherwise queue jobs with the same folder and the same key in played.
  std::sort(chosen.begin(), chosen.end());
  chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());
  const int runs = *options.campaignReport;
  const std::uint64_t seed = options.seed.value_or(1);
  const int jobs = jobsAtOnce(options);
  // Each run bakes on its share of the CPUs, so the runs side by side never start more bake
  // threads than there are CPUs (or one each, when there are more runs than CPUs).
  const int bakeThreads = std::max(1, usableCpuCount() / jobs);
  const std::filesystem::path program = ChildProcess::self();
  char step[32];
  // Seventeen significant digits are enough for a double to survive the trip through text, so the
  // children step by exactly the same amount.
  std::snprintf(step, sizeof step, "%.17g", options.stepSeconds);

  std::vector<Job> queue;
  for (int level : chosen)
    for (int run = 0; run < runs; ++run) queue.push_back({level, run, {}});
  // Jobs are taken from the back, so the reversal makes the lowest level's first run start first.
  std::reverse(queue.begin(), queue.end());

  // By level and run: the report lists the runs in order, whichever ended first, so one seed
  // always writes the same report and adds the damage up in the same order.
  std::map<std::pair<int, int>, RunResult> played;
  std::vector<std::string> failures;
  try {
    TempRoot root("sightline-campaign");
    // One cache for every run: a level whose mesh the build did not bake is baked once, not
    // once per run.
    const std::filesystem::path navigation = root.path() / "navigation";
    if (options.recordDir) std::filesystem::create_directories(*options.recordDir);
    // Declared after root and so destroyed before it: on an exception the children are stopped
    // while their folders still exist.
    Running running;
    while (!queue.empty() || !running.jobs.empty()) {
      // Tops the running set up to the limit, then the code below waits for one end before coming
      // back here. The outer loop finishes once nothing is queued and nothing is running.
      while (!queue.empty() && static_cast<int>(running.jobs.size()) < jobs) {
        Job job = queue.back();
        queue.pop_back();
        job.folder = root.path() / ("level" + std::to_string(job.level) + "-run" + std::to_string(job.run));
        std::filesystem::create_directories(job.folder);
        // Depends only on the base seed, level and run, not on the order of starting: base 1,
        // level 3, run 2 gives 3003. Levels do not share seeds as long as each has at most 1000
        // runs.
        const std::uint64_t runSeed =
            seed + 1000u * static_cast<std::uint64_t>(job.level) + static_cast<std::uint64_t>(job.run);
        std::vector<std::string> args{"--headless",
                                      "--campaign-run",
                                      std::to_string(job.level),
                                      "--seed",
                                      std::to_string(runSeed),
                                      "--data-dir",
                                      (job.folder / "data").string(),
                                      "--content",
                                      Content::directory().string(),
                                      "--step",
                                      step,
                                      "--bake-threads",
                                      std::to_string(bakeThreads),
                                      "--navigation-cache",
                                      navigation.string()};
        if (options.difficulty) {
          args.push_back("--difficulty");
          args.push_back(*options.difficulty);
        }
        // Replays go to the caller's folder and not the job's own, which is removed with the
        // temporary root.
        if (options.recordDir) {
          args.push_back("--record");
          args.push_back((*options.recordDir /
                          ("level-" + std::to_string(job.level) + "-run-" + std::to_string(job.run) + ".replay"))
                             .string());
        }
        const pid_t pid = ChildProcess::start(program, args, job.folder / "result.json", job.folder / "log.txt");
        running.jobs.emplace(pid, job);
      }
      const auto [pid, code] = ChildProcess::waitAny();
      if (pid < 0) {
        // No child left to wait for, yet these never reported an end.
        for (const auto& [lost, job] : running.jobs)
          failures.push_back(job.where() + " was not played (its process's end was lost)");
        // Without this the loop would go on waiting for processes that can no longer be reported.
        // Jobs still queued are started as usual.
        running.jobs.clear();
        continue;
      }
      auto it = running.jobs.find(pid);
      // Ignores the end of a process that is not one of these jobs.
      if (it == running.jobs.end()) continue;
      // A copy, because the erase below destroys the map's entry. Erasing also keeps Running's
      // destructor from stopping a pid that has ended and may since belong to another process.
      const Job job = it->second;
      running.jobs.erase(it);
      // Catches per run, so a bad exit code or an unreadable result costs only that run.
      // Exceptions from setting up folders or processes reach the outer handler and end the
      // report.
      try {
        if (code != 0)
          throw std::runtime_error("exit code " + std::to_string(code) + ": " + lastLine(job.folder / "log.txt"));
        played.emplace(std::pair(job.level, job.run),
                       RunResult::fromJson(nlohmann::json::parse(lastLine(job.folder / "result.json"))));
      } catch (const std::exception& error) {
        failures.push_back(job.where() + " was not played (" + error.what() + ")");
      }
    }
  } catch (const std::exception& error) {
    err << "sightline: campaign report: " << error.what() << '\n';
    return 1;
  }

  // Indexed by level number over the whole list, so levels that were not chosen simply keep empty
  // entries.
  std::vector<std::vector<RunResult>> results(names.size());
  for (const auto& [levelAndRun, result] : played) results[static_cast<size_t>(levelAndRun.first)].push_back(result);
  std::vector<Summary> levels;
  std::vector<RunResult> all;
  for (int level : chosen) {
    const auto at = static_cast<size_t>(level);
    // Only runs that were played are counted, so a level whose runs all failed is still listed, as
    // cleared 0/0.
    levels.push_back(summarise(level, names[at], results[at]));
    all.insert(all.end(), results[at].begin(), results[at].end());
    out << levels.back().line() << '\n';
  }
  // Worked out from all runs pooled together, so its median is not a median of the levels'
  // medians.
  const Summary total = summarise(-1, "", all);
  out << total.line() << '\n';
  for (const std::string& failure : failures) err << "sightline: " << failure << '\n';

  if (options.reportFile) {
    // The seed written is the base seed; each run's own follows from it, its level and its run
    // number.
    nlohmann::json report{{"runsPerLevel", runs},
                          {"seed", seed},
                          {"stepSeconds", options.stepSeconds},
                          {"difficulty", options.difficulty.value_or(Difficulty::all()[Difficulty::kNormal].name)},
                          {"limitSeconds", CampaignRun::kLimitSeconds},
                          {"total", total.toJson()}};
    report["levels"] = nlohmann::json::array();
    for (const Summary& level : levels) {
      nlohmann::json entry = level.toJson();
      entry["results"] = nlohmann::json::array();
      for (const RunResult& result : results[static_cast<size_t>(level.index)])
        entry["results"].push_back(result.toJson());
      report["levels"].push_back(entry);
    }
    std::ofstream file(*options.reportFile, std::ios::binary | std::ios::trunc);
    file << report.dump(2) << '\n';
    // Tested after the write, so a file that could not be opened is reported here too.
    if (!file) {
      err << "sightline: cannot write the report to " << options.reportFile->string() << '\n';
      return 2;
    }
  }
  if (options.chartFile) {
    try {
      CampaignChart::draw(levels).savePng(*options.chartFile);
    } catch (const std::runtime_error& error) {
      err << "sightline: " << error.what() << '\n';
      return 2;
    }
  }
  // Runs that were not played give 1 even though the report and chart were written from the rest.
  return failures.empty() ? 0 : 1;
}

}  // namespace sl
