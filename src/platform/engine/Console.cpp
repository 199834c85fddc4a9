/*
 * Runs text commands against a live engine, singly or from a script file. A line is split into
 * words, {name} values are filled in, and the first word picks a handler from a table that starts
 * with the built-in commands and can be extended. Handlers report trouble by throwing:
 * CheckFailure when the game is not in the demanded state, CommandError when the line itself
 * cannot be run. runScript turns these into exit codes 1 and 2 and stops at the first one. The
 * tables and the log capture live in one shared record without a lock.
 */
#include "platform/engine/Console.h"

#include <algorithm>
#include <cctype>

#include <algorithm>
#include <climits>
#include <cmath>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include "platform/engine/Application.h"
#include "platform/engine/Content.h"
#include "platform/engine/Engine.h"
#include "platform/engine/JsonReader.h"
#include "platform/engine/Log.h"
#include "platform/engine/NumberConversion.h"
#include "platform/engine/Printable.h"
#include "platform/math/Math.h"

namespace sl {
namespace {

struct Command {
  std::string usage;
  Console::Handler handler;
};

struct ConsoleState {
  std::map<std::string, Command> commands;
  std::map<std::string, std::function<std::string()>> values;
  std::vector<std::function<void(GameObject&, std::string&)>> describers;
  // expect-log reads what was written since the line the previous one matched: the newest
  // kLogWindow lines of it, so a long run keeps no more than that.
  static constexpr size_t kLogWindow = 10000;
  LogCapture capture{kLogWindow};
};

ConsoleState& state();

std::string usageOf(const std::string& name) {
  auto& commands = state().commands;
  auto it = commands.find(name);
  return it == commands.end() ? name : it->second.usage;
}

// A missing component counts as a failed check, not a malformed command, so a script ends with 1
// here.
Component& componentOn(GameObject& object, const std::string& type) {
  Component* c = object.getComponent(type);
  if (!c) throw CheckFailure("a " + type + " on " + object.name(), "none");
  return *c;
}

std::string shown(const Json& value) { return value.is_string() ? value.get<std::string>() : value.dump(); }

// Works on the record it is given and must not call state() while registering, because that
// function is still initialising its static at this point. The handlers may call it, since they
// run later.
void registerBuiltins(ConsoleState& s) {
  auto add = [&](const std::string& name, const std::string& usage, Console::Handler h) {
    s.commands[name] = {usage, std::move(h)};
  };
  add("scene", "scene NAME", [](ConsoleContext& c, const std::vector<std::string>& a) {
    Console::expectArgs(a, 1, 1);
    if (!Content::isSafeName(a[0]))
      throw CommandError("\"" + a[0] + "\" is not a scene name inside the content folder");
    // The count tells a reload from no load at all: when the named scene is already running, its
    // name alone would pass the check.
    uint64_t before = c.engine.scenes().loadCount();
    c.engine.scenes().load(a[0]);
    c.advance(1);
    if (c.engine.scenes().loadCount() == before || c.engine.scenes().activeSceneName() != a[0])
      throw CheckFailure("scene " + a[0] + " loaded",
                         "scene " + c.engine.scenes().activeSceneName() + " still running");
  });
  add("step", "step SECONDS", [](ConsoleContext& c, const std::vector<std::string>& a) {
    Console::expectArgs(a, 1, 1);
    float seconds = Console::parseFloat(a[0], "SECONDS");
    if (seconds < 0) throw CommandError("step takes a duration of 0 or more seconds");
    // Rounds to the nearest whole frame: with stepSeconds at 0.02, a step of 0.5 gives 25 frames
    // and one of 0.005 gives none.
    const double steps = std::round(seconds / c.stepSeconds);
    if (steps > INT_MAX) throw CommandError("step of " + a[0] + " seconds is more frames than a script can run");
    c.advance(static_cast<int>(steps));
  });
  add("frames", "frames N", [](ConsoleContext& c, const std::vector<std::string>& a) {
    Console::expectArgs(a, 1, 1);
    int n = Console::parseInt(a[0], "N");
    if (n < 0) throw CommandError("frames takes a count of 0 or more");
    c.advance(n);
  });
  add("call", "call PATH COMPONENT OP [ARG]", [](ConsoleContext& c, const std::vector<std::string>& a) {
    Console::expectArgs(a, 3, 4);
    Component& component = componentOn(Console::resolve(c.engine, a[0]), a[1]);
    const OpInfo* op = component.type().info->op(a[2]);
    if (!op) throw CheckFailure("an operation " + a[2] + " on " + a[1], "none");
    auto arg = convertArg(op->arg, a.size() == 4 ? a[3] : std::string());
    if (!arg)
      throw CommandError(a[2] + " takes " + argKindName(op->arg) + (a.size() == 4 ? ", got \"" + a[3] + "\"" : ""));
    op->call(component.type().self(&component), *arg);
  });
  // Takes its words by value so that the flag can be erased wherever it stands, which leaves the
  // other arguments at fixed positions for the count and the parsing.
  add("place", "place PATH X Y Z [YAW] [--local]", [](ConsoleContext& c, std::vector<std::string> a) {
    // --local: in the axes of the object's topmost ancestor, which for anything in a level is
    // the level's own, as its file gives positions.
    const auto flag = std::find(a.begin(), a.end(), std::string("--local"));
    const bool local = flag != a.end();
    if (local) a.erase(flag);
    Console::expectArgs(a, 4, 5);
    GameObject& object = Console::resolve(c.engine, a[0]);
    const glm::vec3 position{Console::parseFloat(a[1], "X"), Console::parseFloat(a[2], "Y"),
                             Console::parseFloat(a[3], "Z")};
    const Transform& frame = object.transform().root();
    object.transform().setPosition(local ? frame.transformPoint(position) : position);
    // YAW replaces the whole rotation, so earlier pitch and roll are lost; without it the rotation
    // is not set.
    if (a.size() == 5) {
      const glm::quat yaw = math::angleAxis(Console::parseFloat(a[4], "YAW"), math::kUp);
      object.transform().setRotation(local ? frame.rotation() * yaw : yaw);
    }
  });
  add("set", "set PATH COMPONENT FIELD VALUE", [](ConsoleContext& c, const std::vector<std::string>& a) {
    Console::expectArgs(a, 4, 4);
    Component& component = componentOn(Console::resolve(c.engine, a[0]), a[1]);
    const FieldInfo* field = component.type().info->field(a[2]);
    if (!field) throw CheckFailure("a field " + a[2] + " on " + a[1], "none");
    LoadContext context("console", [&c](const std::string& path, std::string& problem) {
      GameObject* found = Console::tryResolve(c.engine, path);
      if (!found) problem = "no object " + path;
      return found;
    });
    // Splitting has already removed the outer quotes, so 12 arrives as a number; a string of
    // digits needs inner quotes, as in "\"12\"".
    try {
      // Bare words are strings; JSON values are held to the limits content files are.
      const Json value = Json::accept(a[3]) ? parseJsonWithinLimits(a[3], "console") : Json(a[3]);
      field->read(component.type().self(&component), value, context);
    } catch (const ContentError& error) {
      throw CommandError(std::string("set ") + a[2] + ": " + error.problem());
    }
    // Reached only after a successful read; it lets the component pass the new value on to
    // whatever depends on it.
    component.onFieldsChanged();
  });
  add("print", "print PATH [COMPONENT FIELD]", [](ConsoleContext& c, const std::vector<std::string>& a) {
    if (a.size() != 1 && a.size() != 3) throw CommandError("usage: print PATH [COMPONENT FIELD]");
    GameObject& object = Console::resolve(c.engine, a[0]);
    if (a.size() == 3) {
      Component& component = componentOn(object, a[1]);
      const FieldInfo* field = component.type().info->field(a[2]);
      if (!field) throw CheckFailure("a field " + a[2] + " on " + a[1], "none");
      c.out << shown(field->write(component.type().self(&component))) << '\n';
      return;
    }
    std::string line = a[0] + " active=" + (object.activeInHierarchy() ? "true" : "false");
    for (auto& describe : state().describers) describe(object, line);
    c.out << line << '\n';
  });
  add("expect-active", "expect-active PATH true|false", [](ConsoleContext& c, const std::vector<std::string>& a) {
    Console::expectArgs(a, 2, 2);
    bool expected = Console::parseBool(a[1], "true|false");
    // An object that does not exist fails here even when false is expected; expect-exists is the
    // check for absence.
    bool actual = Console::resolve(c.engine, a[0]).activeInHierarchy();
    if (actual != expected)
      throw CheckFailure(a[0] + (expected ? " active" : " inactive"), actual ? "active" : "inactive");
  });
  add("expect-exists", "expect-exists PATH true|false", [](ConsoleContext& c, const std::vector<std::string>& a) {
    Console::expectArgs(a, 2, 2);
    bool expected = Console::parseBool(a[1], "true|false");
    bool actual = Console::tryResolve(c.engine, a[0]) != nullptr;
    if (actual != expected)
      throw CheckFailure(a[0] + (expected ? " to exist" : " not to exist"), actual ? "it exists" : "no such object");
  });
  add("expect-scene", "expect-scene NAME", [](ConsoleContext& c, const std::vector<std::string>& a) {
    Console::expectArgs(a, 1, 1);
    const std::string& actual = c.engine.scenes().activeSceneName();
    if (actual != a[0]) throw CheckFailure("scene " + a[0], "scene " + (actual.empty() ? "(none)" : actual));
  });
  add("expect-timescale", "expect-timescale VALUE", [](ConsoleContext& c, const std::vector<std::string>& a) {
    Console::expectArgs(a, 1, 1);
    float expected = Console::parseFloat(a[0], "VALUE");
    float actual = c.engine.clock().timeScale;
    if (!Console::nearlyEqual(expected, actual))
      throw CheckFailure("time scale " + a[0], "time scale " + shown(Json(actual)));
  });
  add("expect-log", "expect-log \"LINE\"", [](ConsoleContext&, const std::vector<std::string>& a) {
    Console::expectArgs(a, 1, 1);
    LogCapture& capture = state().capture;
    // A match uses up the log through that line, so successive checks must name lines in the order
    // they were written.
    if (capture.takeThrough(a[0])) return;
    auto lines = capture.lines();
    std::string found = lines.empty() ? "no new line" : "\"" + lines.back().text + "\" last";
    if (size_t dropped = capture.dropped())
      found += " (" + std::to_string(dropped) + " older lines beyond the last " + std::to_string(lines.size()) +
               " were not kept)";
    throw CheckFailure("log line \"" + a[0] + "\"", found);
  });
  add("quit", "quit", [](ConsoleContext& c, const std::vector<std::string>& a) {
    Console::expectArgs(a, 0, 0);
    c.engine.requestQuit();
  });
}

// Built on first use with the built-ins already in place, so a later addCommand of the same name
// replaces one. The record is never deleted and stays usable while other statics are destroyed at
// exit.
ConsoleState& state() {
  static ConsoleState* s = [] {
    auto* made = new ConsoleState();
    registerBuiltins(*made);
    return made;
  }();
  return *s;
}

// The command now running on this thread, for usage messages. It points at a key in the command
// map, which stays put when other commands are added.
thread_local const std::string* currentCommand = nullptr;

}  // namespace

void Console::addCommand(const std::string& name, const std::string& usage, Handler handler) {
  state().commands[name] = {usage, std::move(handler)};
}

void Console::addDescriber(std::function<void(GameObject&, std::string&)> describer) {
  state().describers.push_back(std::move(describer));
}

// Quotes and # count only at the start of a word: a#b stays one word, and a quote inside a word is
// an ordinary character. Empty quotes give an empty word, so an argument can be blank. A carriage
// return is treated as a space, so files with CRLF line ends work.
std::vector<std::string> Console::split(const std::string& line) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < line.size()) {
    char ch = line[i];
    if (ch == ' ' || ch == '\t' || ch == '\r') {
      ++i;
      continue;
    }
    if (ch == '#') break;
    std::string word;
    if (ch == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        // A backslash keeps the next character as it is, so \" does not end the word and \n gives
        // a plain n.
        if (line[i] == '\\' && i + 1 < line.size()) {
          word += line[i + 1];
          i += 2;
        } else if (line[i] == '"') {
          closed = true;
          ++i;
          break;
        } else {
          word += line[i++];
        }
      }
      if (!closed) throw CommandError("unclosed quote");
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') word += line[i++];
    }
    words.push_back(word);
  }
  return words;
}

// The function is stored, not its result, so each {name} gives the value at the moment the line is
// run.
void Console::addValue(const std::string& name, std::function<std::string()> value) {
  state().values[name] = std::move(value);
}

// Replaces {name} where the name is made of letters, digits and underscores, and copies other
// braces unchanged so that JSON survives: {"a":1} passes through. An unknown name throws, listing
// the known ones.
std::string Console::expandValues(const std::string& word) {
  std::string out;
  for (size_t i = 0; i < word.size();) {
    const size_t open = word.find('{', i);
    // The first closing brace ends the group, so in {"a":{x}} the text up to it is no plain name
    // and the inner {x} is left alone.
    const size_t close = open == std::string::npos ? open : word.find('}', open);
    if (close == std::string::npos) {
      out += word.substr(i);
      break;
    }
    const std::string name = word.substr(open + 1, close - open - 1);
    const bool identifier = !name.empty() && std::all_of(name.begin(), name.end(),
                                                         [](unsigned char c) { return std::isalnum(c) || c == '_'; });
    out += word.substr(i, open - i);
    if (!identifier) {
      out += word.substr(open, close - open + 1);
    } else {
      auto it = state().values.find(name);
      if (it == state().values.end()) {
        std::string known;
        for (const auto& [value, read] : state().values) known += (known.empty() ? "" : ", ") + ("{" + value + "}");
        throw CommandError("unknown value {" + name + "}" + (known.empty() ? "" : " (known: " + known + ")"));
      }
      // Scanning goes on after the group in the original word, so braces in an inserted value are
      // not expanded again.
      out += it->second();
    }
    i = close + 1;
  }
  return out;
}

void Console::execute(ConsoleContext& context, const std::string& line) {
  std::vector<std::string> words = split(line);
  if (words.empty()) return;
  // Done after splitting, so an inserted value with spaces remains one argument; the command word
  // is expanded too.
  for (std::string& word : words) word = expandValues(word);
  auto& commands = state().commands;
  auto it = commands.find(words[0]);
  if (it == commands.end()) throw CommandError("unknown command \"" + words[0] + "\"");
  std::vector<std::string> args(words.begin() + 1, words.end());
  // Saved because a handler may itself call execute. The outer name is put back on return and on
  // exceptions, so a later usage message names the right command.
  const std::string* previous = currentCommand;
  currentCommand = &it->first;
  try {
    if (context.around) context.around(words, [&] { it->second.handler(context, args); });
    else it->second.handler(context, args);
  } catch (...) {
    currentCommand = previous;
    throw;
  }
  currentCommand = previous;
}

namespace {

enum class LineRead { Line, End, TooLong };

// getline without a bound would grow with a file that never ends a line (/dev/zero).
LineRead readLine(std::istream& in, std::string& line) {
  line.clear();
  for (int c; (c = in.get()) != EOF;) {
    if (c == '\n') return LineRead::Line;
    // Tested before adding, so a line of exactly maxLineBytes is accepted and one more byte is
    // refused.
    if (line.size() == Console::maxLineBytes) return LineRead::TooLong;
    line += static_cast<char>(c);
  }
  // A last line without a newline still counts; End means nothing was left.
  return line.empty() ? LineRead::End : LineRead::Line;
}

}  // namespace

// Returns 0 when the script ran through or a quit was requested, 1 for a failed check and 2 for a
// line or file that cannot be used. The first failure ends the run, with file and line number
// written to errors.
int Console::runScript(ConsoleContext& context, const std::string& file, std::ostream& errors) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    errors << printable(file) << ": cannot read the script\n";
    return 2;
  }
  std::string line;
  int number = 0;
  for (LineRead read; (read = readLine(in, line)) != LineRead::End;) {
    ++number;
    const std::string where = printable(file) + ":" + std::to_string(number) + ": ";
    if (read == LineRead::TooLong) {
      errors << where << "line longer than " << maxLineBytes << " bytes\n";
      return 2;
    }
    try {
      execute(context, line);
    } catch (const CheckFailure& failure) {
      errors << where << printable(failure.what()) << '\n';
      return 1;
    } catch (const std::exception& error) {
      // A command error, or anything a command's own code let through: that line cannot run.
      errors << where << printable(error.what()) << '\n';
      return 2;
    }
    // The console's quit, or the game's own (an exit window's yes), ends the script too.
    if (context.engine.quitRequested() || Application::quitRequested()) break;
  }
  return 0;
}

// A plain name goes to findAny. With a slash, the first part must match a root and the rest is
// searched below it: for A/B/C, root A and then B/C. Several roots may share a name, so the search
// goes on until one of them has the child.
GameObject* Console::tryResolve(Engine& engine, const std::string& path) {
  size_t slash = path.find('/');
  if (slash == std::string::npos) return engine.findAny(path);
  std::string rootName = path.substr(0, slash);
  for (GameObject* root : engine.roots())
    if (root->name() == rootName && !root->destroyPending())
      if (Transform* t = root->transform().find(path.substr(slash + 1))) return &t->gameObject();
  return nullptr;
}

GameObject& Console::resolve(Engine& engine, const std::string& path) {
  if (GameObject* o = tryResolve(engine, path)) return *o;
  throw CheckFailure("an object " + path, "none");
}

// Meant for use inside a handler, where execute has set currentCommand; elsewhere the usage text
// has no command to name.
void Console::expectArgs(const std::vector<std::string>& args, size_t min, size_t max) {
  if (args.size() < min || args.size() > max)
    throw CommandError("usage: " + usageOf(currentCommand ? *currentCommand : std::string()));
}

float Console::parseFloat(const std::string& text, const std::string& what) {
  // "nan", "inf" and numbers beyond a float's range would reach game state.
  std::optional<float> value = number::fromText<float>(text);
  if (!value) throw CommandError(what + " must be a number, got \"" + text + "\"");
  return *value;
}

int Console::parseInt(const std::string& text, const std::string& what) {
  if (std::optional<int> value = number::fromText<int>(text)) return *value;
  // Picks the clearer message: 99999999999 is a number made of digits alone, so it is out of
  // range, while 1.5 has a point and is reported as not whole.
  if (number::fromText<double>(text) && text.find_first_not_of("+-0123456789") == std::string::npos)
    throw CommandError(what + " is out of range, got \"" + text + "\"");
  throw CommandError(what + " must be a whole number, got \"" + text + "\"");
}

// Only the exact lower-case words pass; 1 or True is refused.
bool Console::parseBool(const std::string& text, const std::string& what) {
  if (text == "true") return true;
  if (text == "false") return false;
  throw CommandError(what + " must be true or false, got \"" + text + "\"");
}

}  // namespace sl
