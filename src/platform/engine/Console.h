#pragma once
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace sl {

class Engine;
class GameObject;

// A check that did not hold: "expected ..., found ...". The script stops with exit code 1.
class CheckFailure : public std::runtime_error {
public:
  CheckFailure(const std::string& expected, const std::string& found)
      : std::runtime_error("expected " + expected + ", found " + found) {}
};

// A line that cannot be run (unknown command, wrong arguments). The script stops with exit code 2.
class CommandError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// What a command can reach: the engine, a way to run frames, and the output stream.
struct ConsoleContext {
  Engine& engine;
  // Runs that many frames of the fixed step (rendering them when there is a window).
  std::function<void(int frames)> advance;
  double stepSeconds = 1.0 / 60.0;
  std::ostream& out;
  // Runs each command's handler (`run`) for its words, when set: a replay's recorder notes the
  // commands that act on the game.
  std::function<void(const std::vector<std::string>& words, const std::function<void()>& run)> around = {};
};

// The automation console: a line-based language of commands that act or check. Subsystems add
// their own commands; scripts run them one line at a time.
class Console {
public:
  using Handler = std::function<void(ConsoleContext&, const std::vector<std::string>& args)>;

  // `usage` is shown in errors, e.g. "click PATH".
  static void addCommand(const std::string& name, const std::string& usage, Handler handler);
  // A value scripts write as {name} inside any word ("int {lastLevel}"), read when the line
  // runs; an unknown {name} is an error naming the known ones.
  static void addValue(const std::string& name, std::function<std::string()> value);
  // The word with every {name} replaced by its value.
  static std::string expandValues(const std::string& word);
  // Adds text to what `print PATH` shows of an object (for example a label's text).
  static void addDescriber(std::function<void(GameObject&, std::string& out)> describer);

  // Splits a line into words; "double quoted" words may hold spaces and \" escapes.
  // '#' starts a comment outside quotes. Throws CommandError on an unclosed quote.
  static std::vector<std::string> split(const std::string& line);
  // Runs one line; throws CheckFailure or CommandError.
  static void execute(ConsoleContext& context, const std::string& line);
  // Longest script line; a longer one is an error rather than a line read without end.
  static constexpr std::size_t maxLineBytes = 64 * 1024;

  // Runs a script file: 0 when every line ran and held, 1 on a failed check, 2 on a line that
  // cannot be run (too long, or any error while running it) or a missing file. Reports one line,
  // "FILE:LINE: message" (escaped and cut), on `errors`.
  static int runScript(ConsoleContext& context, const std::string& file, std::ostream& errors);

  // An object by name (the first with that name, active or not), or by a slash path from a
  // root object ("Canvas/Panel/btnPlay") when names repeat. Throws CheckFailure when missing.
  static GameObject& resolve(Engine& engine, const std::string& path);
  static GameObject* tryResolve(Engine& engine, const std::string& path);

  // Argument helpers for commands: each throws CommandError naming the command's usage.
  static void expectArgs(const std::vector<std::string>& args, size_t min, size_t max);
  static float parseFloat(const std::string& text, const std::string& what);
  static int parseInt(const std::string& text, const std::string& what);
  static bool parseBool(const std::string& text, const std::string& what);
  // Float comparison used by every check: within 1e-6, so 1 equals 1.0.
  static bool nearlyEqual(double a, double b) { return a - b < 1e-6 && b - a < 1e-6; }
};

}  // namespace sl
