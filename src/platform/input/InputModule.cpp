/*
 * Gives the console commands that feed input and commands that check it. Feeding commands go in at
 * two levels: press, hold, release and axis act on the virtual buttons and axes directly, while
 * key, pointer, touch and wheel hand the input service what a device would. The expect commands
 * read the state back and compare it. A malformed command throws CommandError, and a check that
 * does not hold throws CheckFailure, so the two can be told apart.
 */
#include "platform/input/InputModule.h"

#include <mutex>
#include <sstream>

#include "platform/engine/ComponentType.h"
#include "platform/engine/Console.h"
#include "platform/engine/Engine.h"
#include "platform/input/InputService.h"
#include "platform/input/PlayInput.h"

namespace sl {
namespace {

using Args = std::vector<std::string>;

// Uses the engine of the console context, not the current one, so a command acts on the engine it
// was given for.
InputService& input(ConsoleContext& c) { return c.engine.service<InputService>(); }

bool parseDown(const std::string& word) {
  if (word == "down") return true;
  if (word == "up") return false;
  throw CommandError("expected down or up, got \"" + word + "\"");
}

int parseMouseButton(const std::string& word) {
  if (word == "left") return 0;
  if (word == "right") return 1;
  if (word == "middle") return 2;
  throw CommandError("expected left, right or middle, got \"" + word + "\"");
}

void pointer(ConsoleContext& c, const Args& a) {
  Console::expectArgs(a, 2, 4);
  InputService& in = input(c);
  const glm::vec2 at(Console::parseFloat(a[0], "X"), Console::parseFloat(a[1], "Y"));
  // The motion must be worked out before setPointer replaces the old position. From (100, 50),
  // "pointer 130 40" sends a motion of (30, -10); in the other order it would be zero.
  in.moveMouse(at - in.pointer());
  in.setPointer(at);
  // Comes after the move, so the press or release happens at the new position. Three arguments
  // mean the left button, and a fourth names another.
  if (a.size() >= 3) in.setMouseButton(a.size() == 4 ? parseMouseButton(a[3]) : 0, parseDown(a[2]));
}

void touch(ConsoleContext& c, const Args& a) {
  Console::expectArgs(a, 4, 4);
  const int id = Console::parseInt(a[0], "ID");
  const glm::vec2 at(Console::parseFloat(a[1], "X"), Console::parseFloat(a[2], "Y"));
  // Left without a value because each branch below either sets it or throws, so an unknown word
  // delivers no touch.
  TouchChange change;
  if (a[3] == "down") change = TouchChange::Down;
  else if (a[3] == "move") change = TouchChange::Move;
  else if (a[3] == "up") change = TouchChange::Up;
  else throw CommandError("expected down, move or up, got \"" + a[3] + "\"");
  input(c).touch(id, at, change);
}

// A button's edges and hold this frame, as the checks name them.
struct Edges {
  bool down, held, up;
};

// Lists the states that are true, so a button in the frame of its press reads "down, held" in a
// failure message.
std::string describe(const Edges& e) {
  std::string out;
  for (auto [on, word] : {std::pair{e.down, "down"}, std::pair{e.held, "held"}, std::pair{e.up, "up"}})
    if (on) out += out.empty() ? word : std::string(", ") + word;
  return out.empty() ? "idle" : out;
}

// "down" and "up" are this frame's edges, "held" any frame it is held, "idle" none of them.
void expectEdges(const std::string& what, const std::string& state, const Edges& e) {
  // The states overlap: in the frame of a press both "down" and "held" pass. A press and release
  // between the same two frames passes "down" and "up" but not "held".
  bool holds;
  if (state == "down") holds = e.down;
  else if (state == "held") holds = e.held;
  else if (state == "up") holds = e.up;
  else if (state == "idle") holds = !e.down && !e.held && !e.up;
  else throw CommandError("expected down, held, up or idle, got \"" + state + "\"");
  if (!holds) throw CheckFailure(what + " " + state, what + " " + describe(e));
}

Key parseKey(const std::string& name) {
  auto key = keyFromName(name);
  if (!key) throw CommandError("unknown key \"" + name + "\" (SDL's names: W, Space, \"Left Shift\", Tab, Up)");
  return *key;
}

// A stream writes 0.5 as "0.5", where std::to_string would give "0.500000".
std::string number(float value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

void expectButton(ConsoleContext& c, const Args& a) {
  Console::expectArgs(a, 2, 2);
  const VirtualInput& layer = input(c).virtualInput();
  // The braces fill Edges by position, so the order must stay down, held, up; all three are bools
  // and a swap would still compile.
  expectEdges("button \"" + a[0] + "\"", a[1], {layer.buttonDown(a[0]), layer.button(a[0]), layer.buttonUp(a[0])});
}

void expectKey(ConsoleContext& c, const Args& a) {
  Console::expectArgs(a, 2, 2);
  const Key key = parseKey(a[0]);
  const InputService& in = input(c);
  // The message uses keyName rather than the typed word, so it shows the key that was actually
  // looked up.
  expectEdges("key \"" + keyName(key) + "\"", a[1], {in.keyDown(key), in.key(key), in.keyUp(key)});
}

void expectAxis(ConsoleContext& c, const Args& a) {
  Console::expectArgs(a, 2, 2);
  const float wanted = Console::parseFloat(a[1], "VALUE");
  const float value = input(c).virtualInput().axis(a[0]);
  // Compared with a tolerance, since an axis value that was computed need not equal the typed
  // decimal exactly.
  if (!Console::nearlyEqual(value, wanted)) throw CheckFailure("axis \"" + a[0] + "\" at " + a[1], number(value));
}

void expectPointer(ConsoleContext& c, const Args& a) {
  Console::expectArgs(a, 1, 1);
  // Tested before the state is read, so a mistyped word is reported as a bad command and not as a
  // failed check.
  if (a[0] != "free" && a[0] != "captured") throw CommandError("expected free or captured, got \"" + a[0] + "\"");
  const char* found = input(c).looking() ? "captured" : "free";
  if (a[0] != found) throw CheckFailure("the pointer " + a[0], found);
}

void touchControls(ConsoleContext& c, const Args& a) {
  Console::expectArgs(a, 1, 1);
  TouchControls& controls = input(c).touchControls();
  if (a[0] == "auto") controls.setVisibility(TouchControls::Visibility::Auto);
  else if (a[0] == "on") controls.setVisibility(TouchControls::Visibility::Always);
  else if (a[0] == "off") controls.setVisibility(TouchControls::Visibility::Never);
  else throw CommandError("expected auto, on or off, got \"" + a[0] + "\"");
}

}  // namespace

// May be called more than once: the component type is registered a single time per process, while
// the addCommand calls run on each call.
void registerInputModule() {
  static std::once_flag once;
  std::call_once(once, [] { registerComponent<PlayInput>(); });
  Console::addCommand("press", "press NAME", [](ConsoleContext& c, const Args& a) {
    Console::expectArgs(a, 1, 1);
    // press, hold and release share one holder, so "release" ends what "hold" began but leaves the
    // button held if a key or touch control also holds it. A tap needs no release command.
    input(c).virtualInput().tap(a[0], InputService::kConsoleHolder);
  });
  Console::addCommand("hold", "hold NAME", [](ConsoleContext& c, const Args& a) {
    Console::expectArgs(a, 1, 1);
    input(c).virtualInput().press(a[0], InputService::kConsoleHolder);
  });
  Console::addCommand("release", "release NAME", [](ConsoleContext& c, const Args& a) {
    Console::expectArgs(a, 1, 1);
    input(c).virtualInput().release(a[0], InputService::kConsoleHolder);
  });
  Console::addCommand("axis", "axis NAME VALUE", [](ConsoleContext& c, const Args& a) {
    Console::expectArgs(a, 2, 2);
    input(c).virtualInput().setAxis(a[0], InputService::kConsoleHolder, Console::parseFloat(a[1], "VALUE"));
  });
  Console::addCommand("key", "key KEY down|up", [](ConsoleContext& c, const Args& a) {
    Console::expectArgs(a, 2, 2);
    // Goes in as a device key, so expect-key can see it. Both words are parsed before setKey runs,
    // and a mistake in either changes nothing.
    input(c).setKey(parseKey(a[0]), parseDown(a[1]));
  });
  Console::addCommand(
      "pointer",
      "pointer X Y [down|up [left|right|middle]]   (pixels from the bottom-left; the left button unless named)",
      pointer);
  Console::addCommand("touch", "touch ID X Y down|move|up   (pixels from the bottom-left)", touch);
  Console::addCommand("wheel", "wheel NOTCHES   (the mouse wheel this frame: above 0 away from the player, up)",
                      [](ConsoleContext& c, const Args& a) {
                        Console::expectArgs(a, 1, 1);
                        input(c).scroll(Console::parseFloat(a[0], "NOTCHES"));
                      });
  Console::addCommand("touch-controls", "touch-controls auto|on|off", touchControls);
  Console::addCommand("focus-lost", "focus-lost   (the window loses focus)", [](ConsoleContext& c, const Args& a) {
    Console::expectArgs(a, 0, 0);
    input(c).loseFocus();
  });
  Console::addCommand("expect-pointer", "expect-pointer free|captured   (captured: held for looking)", expectPointer);
  Console::addCommand("expect-button", "expect-button NAME down|held|up|idle", expectButton);
  Console::addCommand("expect-key", "expect-key KEY down|held|up|idle", expectKey);
  Console::addCommand("expect-axis", "expect-axis NAME VALUE", expectAxis);
}

}  // namespace sl
