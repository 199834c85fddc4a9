/*
 * Turns the argument list into RunOptions, or into an exit code when there is nothing to run. The
 * validators check values as text while CLI11 parses; parse declares the options, ties them
 * together with needs and excludes, runs the parser and copies the values that were given into the
 * result. CLI11 holds the variables behind the options by reference, so these must live until
 * parsing is over. The one rule that needs and excludes cannot express, that of --difficulty, is
 * checked last.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <algorithm>

#include "app/Screenshot.h"
#include "core/Difficulty.h"
#include "platform/engine/Content.h"
#include "platform/engine/NumberConversion.h"

namespace sl {
namespace {

// CLI11 messages may span lines; a bad command line is reported on exactly one.
std::string oneLine(std::string text) {
  // Line breaks become spaces first, so that the loop below also removes one at the end: "a\nb\n"
  // becomes "a b " and then "a b".
  std::replace(text.begin(), text.end(), '\n', ' ');
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// A CLI11 validator returns an empty string to accept a value and the error text to refuse it. The
// range test is a negated "is inside", so that NaN, which fails both comparisons, is refused too.
const CLI::Validator stepSeconds(
    [](const std::string& text) -> std::string {
      std::optional<double> value = number::fromText<double>(text);
      if (!value || !(*value > 0.0 && *value <= 1.0))
        return "must be a number of seconds above 0 and at most 1, got \"" + text + "\"";
      return {};
    },
    "SECONDS");

// CLI11 would take "-1" as the largest seed and cut over-long ones; a seed is a plain count.
const CLI::Validator seedNumber(
    [](const std::string& text) -> std::string {
      // The plus sign is tested apart from the conversion, and an empty optional from fromText
      // means the text is no such number. This sees the raw text, before CLI11 does its own
      // conversion into seed.
      if (text.empty() || text.front() == '+' || !number::fromText<std::uint64_t>(text))
        return "must be a whole number from 0 to 18446744073709551615, got \"" + text + "\"";
      return {};
    },
    "N");

const CLI::Validator sceneName(
    [](const std::string& text) -> std::string {
      if (!Content::isSafeName(text)) return "\"" + text + "\" is not a scene name inside the content folder";
      return {};
    },
    "NAME");

const CLI::Validator folderOrNew(
    [](const std::string& text) -> std::string {
      // With an error_code these lookups return false on failure instead of throwing, so a path
      // that does not exist yet passes.
      std::error_code error;
      if (text.empty()) return "needs a folder";
      if (std::filesystem::exists(text, error) && !std::filesystem::is_directory(text, error))
        return "\"" + text + "\" is a file, not a folder";
      return {};
    },
    "DIR");

const CLI::Validator screenshotFile([](const std::string& text) -> std::string { return Screenshot::checkFile(text); },
                                    "FILE.png");

const CLI::Validator difficultyName(
    [](const std::string& text) -> std::string {
      if (!Difficulty::named(text)) return "must be one of " + Difficulty::names() + ", got \"" + text + "\"";
      return {};
    },
    "NAME");

const CLI::Validator gameSeconds(
    [](const std::string& text) -> std::string {
      std::optional<double> value = number::fromText<double>(text);
      // Both ends are allowed, so 0 is valid; as with the step, the negated test refuses NaN.
      if (!value || !(*value >= 0.0 && *value <= 86400.0))
        return "must be a game time in seconds from 0 to 86400, got \"" + text + "\"";
      return {};
    },
    "SECONDS");

// A file that can be made or replaced: its folder exists and it is not a folder itself.
const CLI::Validator writableFile(
    [](const std::string& text) -> std::string {
      std::error_code error;
      const std::filesystem::path path(text);
      if (text.empty()) return "needs a file name";
      if (std::filesystem::is_directory(path, error)) return "\"" + text + "\" is a folder, not a file";
      // A bare name such as "report.json" has no parent path and means the current folder, so only
      // a name with a folder part, such as "out/report.json", needs that folder to exist. Nothing
      // is created or opened here.
      const std::filesystem::path folder = path.parent_path();
      if (!folder.empty() && !std::filesystem::is_directory(folder, error))
        return "\"" + text + "\": no folder " + folder.string();
      return {};
    },
    "FILE");

const CLI::Validator pngFile(
    [](const std::string& text) -> std::string {
      // Calls the other validator as a plain function and passes its message on, so the extension
      // is looked at only once the path has passed those checks. Just two spellings match:
      // "chart.Png" is refused.
      if (std::string problem = writableFile(text); !problem.empty()) return problem;
      const std::string extension = std::filesystem::path(text).extension().string();
      if (extension != ".png" && extension != ".PNG") return "\"" + text + "\" must end in .png";
      return {};
    },
    "FILE.png");

// Help lists each option with the word for its value only: CLI11's own column would also name
// validators and which options exclude which, garbling the line.
class HelpFormatter : public CLI::Formatter {
public:
  std::string make_option_opts(const CLI::Option* option) const override {
    // The leading space parts the value's word from the option's names; flags have no such text
    // and add nothing.
    return option->get_option_text().empty() ? std::string() : " " + option->get_option_text();
  }
};

}  // namespace

CommandLine::Result CommandLine::parse(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  CLI::App app("Sightline: a first-person sniper game in a chain of levels.", "sightline");
  // Flags, --step and --at write straight into options, where the defaults of RunOptions stand
  // when they are absent. Most other values go through locals, so that the copying after the parse
  // can tell an option that was not given from one given as 0.
  RunOptions options;
  std::string script, scene, dataDir, contentDir;
  std::uint64_t seed = 0;
  int frames = 0;

  app.formatter(std::make_shared<HelpFormatter>());
  app.set_version_flag("--version", std::string("sightline ") + SIGHTLINE_VERSION, "Print the game's version and exit");
  // The pointers returned by add_flag and add_option belong to app; they are kept where a rule or
  // a count further down needs them.
  auto* headlessOption = app.add_flag("--headless", options.headless, "No window and no sound device; fixed time step");
  auto* watchOption =
      app.add_flag("--watch", options.watch,
                   "In a window, reload the running scene in place when a content file it was read from changes");
  app.add_flag("--bot", options.bot, "The built-in player plays the levels (the console's bot on)");
  auto* verboseOption = app.add_flag(
      "--verbose", options.verbose,
      "Keep the whole log on the terminal (a windowed run otherwise writes it to the data folder's logs/)");
  auto* scriptOption = app.add_option("--script", script, "Run the automation console script FILE")
                           ->check(CLI::ExistingFile)
                           ->option_text("FILE");
  auto* sceneOption = app.add_option("--scene", scene, "Start in scene NAME (default: the content's first scene)")
                          ->check(sceneName)
                          ->option_text("NAME");
  auto* dataOption = app.add_option("--data-dir", dataDir, "Keep persistent values in DIR (created if missing)")
                         ->check(folderOrNew)
                         ->option_text("DIR");
  auto* seedOption = app.add_option("--seed", seed, "Seed the random numbers with N, for a repeatable run")
                         ->check(seedNumber)
                         ->option_text("N");
  app.add_option("--step", options.stepSeconds,
                 "Fixed frame length of headless, scripted and screenshot runs (default 1/60)")
      ->check(stepSeconds)
      ->option_text("SECONDS");
  auto* framesOption =
      app.add_option("--frames", frames, "Run N frames, then exit 0")->check(CLI::NonNegativeNumber)->option_text("N");
  auto* contentOption = app.add_option("--content", contentDir, "Read scenes, templates and assets from DIR")
                            ->check(CLI::ExistingDirectory)
                            ->option_text("DIR");
  auto* validateOption = app.add_flag("--validate-data", options.validateData,
                                      "Load every scene, template and asset, list every error, exit 1 if any");
  std::string newLevel;
  auto* newLevelOption =
      app.add_option("--new-level", newLevel,
                     "Write a starter level named NAME as the next level of the level list, and exit")
          ->option_text("NAME");
  auto* listLevelsOption =
      app.add_flag("--list-levels", options.listLevels, "Print the level list, a level a line, and exit");
  std::string screenshot;
  auto* screenshotOption =
      app.add_option("--screenshot", screenshot, "Write a picture of the game at the --at time to FILE.png, exit 0")
          ->check(screenshotFile)
          ->option_text("FILE.png");
  auto* atOption = app.add_option("--at", options.screenshotAt, "Game time of the --screenshot (default 0)")
                       ->check(gameSeconds)
                       ->option_text("SECONDS");
  int campaignRuns = 0, campaignLevel = 0, jobs = 0;
  std::string reportFile, chartFile;
  auto* reportOption =
      app.add_option("--campaign-report", campaignRuns,
                     "Play every level RUNS times with the bot, each run in a process of its own, and print "
                     "each level's clear rate, median time, shots, hits, head shots, damage taken and deaths")
          ->check(CLI::Range(1, 10000))
          ->option_text("RUNS");
  // The path is checked during parsing, so a folder that does not exist is reported before the
  // first run is played and not after the last.
  auto* reportFileOption = app.add_option("--report", reportFile, "Write the campaign report as JSON to FILE")
                               ->check(writableFile)
                               ->option_text("FILE");
  auto* chartOption =
      app.add_option("--chart", chartFile, "Draw the campaign report's clear rates and times to FILE.png")
          ->check(pngFile)
          ->option_text("FILE.png");
  auto* jobsOption =
      app.add_option("--jobs", jobs, "Campaign runs played at once (default: one per CPU the process may use)")
          ->check(CLI::Range(1, 256))
          ->option_text("N");
  std::vector<int> levels;
  // expected(1) makes each --level take one value, and TakeAll gathers the repeats in the order
  // given: "--level 0 --level 2" yields {0, 2}. In "--level 0 2" the 2 is left over and refused.
  // Duplicates are kept.
  auto* levelOption = app.add_option("--level", levels, "Play only level INDEX in the campaign report (repeatable)")
                          ->check(CLI::Range(0, 1000))
                          ->option_text("INDEX")
                          ->expected(1)
                          ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  int bakeThreads = 0;
  auto* bakeThreadsOption =
      app.add_option("--bake-threads", bakeThreads, "A campaign run's navigation bake threads (the report sets it)")
          ->check(CLI::Range(1, 256))
          ->option_text("N");
  std::string navigationCache;
  auto* navigationCacheOption =
      app.add_option("--navigation-cache", navigationCache,
                     "Keep a campaign run's baked navigation meshes in DIR (the report sets it)")
          ->check(folderOrNew)
          ->option_text("DIR");
  auto* runOption = app.add_option("--campaign-run", campaignLevel,
                                   "Play level INDEX once with the bot and print the run's numbers as one JSON line")
                        ->check(CLI::Range(0, 1000))
                        ->option_text("INDEX");
  std::string difficulty;
  // This has no needs rule, because needs asks for every option named to it, while this one wants
  // either of two.
  auto* difficultyOption =
      app.add_option("--difficulty", difficulty,
                     "Play the campaign report's runs at difficulty NAME: " + Difficulty::names() + " (default Normal)")
          ->check(difficultyName)
          ->option_text("NAME");
  std::string record, replay, recordDir;
  auto* recordOption = app.add_option("--record", record, "Record the run's input and state digests into FILE")
                           ->check(writableFile)
                           ->option_text("FILE");
  auto* replayOption =
      app.add_option("--replay", replay, "Play a recorded run back (headless or in a window); exit 1 where it diverges")
          ->check(CLI::ExistingFile)
          ->option_text("FILE");
  auto* recordDirOption =
      app.add_option("--record-dir", recordDir, "Record each campaign run into DIR (level-L-run-R.replay)")
          ->check(folderOrNew)
          ->option_text("DIR");
  // From here on the options are tied together. A broken needs or excludes surfaces as a
  // ParseError, so it ends with exit code 2 like a bad value. excludes works in both directions,
  // so a pair has to be stated just once, and it returns the option it was called on, which lets
  // the calls chain.
  recordDirOption->needs(reportOption);
  // --campaign-run is not in this list, so a single campaign run can be recorded; the report's
  // runs are recorded through --record-dir instead.
  recordOption->excludes(replayOption)->excludes(validateOption)->excludes(screenshotOption)->excludes(reportOption);
  replayOption->excludes(scriptOption)
      ->excludes(sceneOption)
      ->excludes(framesOption)
      ->excludes(screenshotOption)
      ->excludes(validateOption)
      ->excludes(reportOption)
      ->excludes(runOption)
      ->excludes(seedOption)
      ->excludes(dataOption);
  reportFileOption->needs(reportOption);
  chartOption->needs(reportOption);
  jobsOption->needs(reportOption);
  levelOption->needs(reportOption);
  // These two belong to a single run: given with --campaign-report they are refused, as that
  // option cannot stand beside --campaign-run.
  bakeThreadsOption->needs(runOption);
  navigationCacheOption->needs(runOption);
  // Both ways of playing the campaign settle the scene and the length of a run themselves, so they
  // share these exclusions.
  for (CLI::Option* solo : {reportOption, runOption})
    solo->excludes(scriptOption)
        ->excludes(sceneOption)
        ->excludes(framesOption)
        ->excludes(screenshotOption)
        ->excludes(validateOption);
  // The report's runs keep their own data folders and logs; these would be ignored.
  reportOption->excludes(runOption)->excludes(dataOption)->excludes(verboseOption);
  // This holds one way only: --screenshot without --at is accepted and keeps the default time.
  atOption->needs(screenshotOption);
  // Headless runs are checks that must see the content they started with.
  watchOption->excludes(headlessOption)->excludes(validateOption)->excludes(reportOption)->excludes(runOption);
  // A screenshot run ends once its picture is written, so a frame count would be a second,
  // competing end.
  screenshotOption->excludes(framesOption);
  // Each of these does one job and exits, so the modes and run settings listed here are refused
  // beside it. --headless and --seed are not listed and are accepted.
  for (CLI::Option* tool : {newLevelOption, listLevelsOption})
    tool->excludes(scriptOption)
        ->excludes(sceneOption)
        ->excludes(framesOption)
        ->excludes(screenshotOption)
        ->excludes(validateOption)
        ->excludes(reportOption)
        ->excludes(runOption)
        ->excludes(replayOption)
        ->excludes(recordOption)
        ->excludes(watchOption);
  newLevelOption->excludes(listLevelsOption);
  validateOption->excludes(scriptOption)->excludes(sceneOption)->excludes(framesOption)->excludes(screenshotOption);

  // CLI11 reads the vector from its back.
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  // CallForHelp and CallForVersion derive from ParseError in CLI11, so their handlers must come
  // first; otherwise --help would be reported as a bad command line with exit code 2.
  try {
    app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    out << app.help();
    return {std::nullopt, 0};
  } catch (const CLI::CallForVersion& version) {
    out << version.what() << '\n';
    return {std::nullopt, 0};
  } catch (const CLI::ParseError& error) {
    err << "sightline: " << oneLine(error.what()) << " (see --help)\n";
    return {std::nullopt, 2};
  }

  // count() is how often the option was given, so "--seed 0" sets options.seed to 0, while no
  // --seed leaves the field as RunOptions starts it. Testing the value instead would mix up the
  // two.
  if (scriptOption->count()) options.script = script;
  if (sceneOption->count()) options.scene = scene;
  if (dataOption->count()) options.dataDir = dataDir;
  if (seedOption->count()) options.seed = seed;
  if (framesOption->count()) options.frames = frames;
  if (contentOption->count()) options.contentDir = contentDir;
  if (screenshotOption->count()) options.screenshot = screenshot;
  if (newLevelOption->count()) options.newLevel = newLevel;
  if (reportOption->count()) options.campaignReport = campaignRuns;
  if (reportFileOption->count()) options.reportFile = reportFile;
  if (chartOption->count()) options.chartFile = chartFile;
  if (jobsOption->count()) options.jobs = jobs;
  // No count is needed here: without --level the vector is empty.
  options.levels = levels;
  if (bakeThreadsOption->count()) options.bakeThreads = bakeThreads;
  if (navigationCacheOption->count()) options.navigationCache = navigationCache;
  if (recordOption->count()) options.record = record;
  if (replayOption->count()) options.replay = replay;
  if (recordDirOption->count()) options.recordDir = recordDir;
  // A campaign run is headless even when --headless is not given. This is set after the parse, so
  // the rule between --watch and --headless does not see it, and --watch has to exclude
  // --campaign-run by name.
  if (runOption->count()) {
    options.campaignRun = campaignLevel;
    options.headless = true;
  }
  if (difficultyOption->count()) {
    // Either option will do, and both cannot be present, as they exclude each other. The error
    // keeps the form of the parser's own: one line on err and exit code 2.
    if (!reportOption->count() && !runOption->count()) {
      err << "sightline: --difficulty needs --campaign-report or --campaign-run (a player's difficulty is a setting)"
          << " (see --help)\n";
      return {std::nullopt, 2};
    }
    // The dereference relies on difficultyName having accepted the text during the parse. The name
    // stored is that of the entry found, not the text typed.
    options.difficulty = Difficulty::named(difficulty)->name;
  }
  return {options, 0};
}

}  // namespace sl
