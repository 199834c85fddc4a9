#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace sl {

// What the command line asked for; every value has been checked by CommandLine.
struct RunOptions {
  bool headless = false;
  std::optional<std::filesystem::path> script;
  // None: the content's first scene, or with a script no scene until its first `scene` line.
  std::optional<std::string> scene;
  std::optional<std::filesystem::path> dataDir;
  std::optional<std::uint64_t> seed;
  // The fixed frame of headless runs and of the console's `step` and `frames`.
  double stepSeconds = 1.0 / 60.0;
  // Run that many frames (after the script, if any) and exit 0.
  std::optional<int> frames;
  std::optional<std::filesystem::path> contentDir;
  bool validateData = false;
  // --new-level NAME: a starter level written as the list's next level. --list-levels: the list.
  std::optional<std::string> newLevel;
  bool listLevels = false;
  // --bot: the built-in player plays from the start.
  bool bot = false;
  // --campaign-report RUNS: every level played that many times by the bot, in processes of
  // their own (--jobs at once), the numbers to --report FILE as JSON and --chart FILE as a PNG.
  std::optional<int> campaignReport;
  std::optional<std::filesystem::path> reportFile;
  std::optional<std::filesystem::path> chartFile;
  std::optional<int> jobs;
  // --level N (repeatable): the report plays only these levels; empty plays every one.
  std::vector<int> levels;
  // --campaign-run LEVEL: one run of that level by the bot, its numbers printed as a JSON line
  // (what each process of the report does).
  std::optional<int> campaignRun;
  // What the report gives each run: its share of the bake threads (--bake-threads), and one
  // navigation cache all its runs share (--navigation-cache) instead of each data folder's own.
  std::optional<int> bakeThreads;
  std::optional<std::filesystem::path> navigationCache;
  // --difficulty NAME with either of those: the runs play at that difficulty (its exact name).
  std::optional<std::string> difficulty;
  // --record FILE: the run's input per step and its state digests, for --replay FILE to play
  // back exactly (headless or in a window). --record-dir DIR: each campaign run into DIR.
  std::optional<std::filesystem::path> record;
  std::optional<std::filesystem::path> replay;
  std::optional<std::filesystem::path> recordDir;
  // --watch: in a window, a changed content file reloads the running scene in place.
  bool watch = false;
  // A windowed run writes its log to a file in the data folder; this keeps it on the terminal.
  bool verbose = false;
  // --screenshot FILE.png: picture the game at game time screenshotAt (--at), then exit 0.
  std::optional<std::filesystem::path> screenshot;
  double screenshotAt = 0.0;
};

}  // namespace sl
