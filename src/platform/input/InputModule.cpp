#include "platform/input/InputModule.h"

#include "platform/engine/Console.h"
#include "platform/engine/Engine.h"
#include "platform/input/InputService.h"

namespace sl {
namespace {

using Args = std::vector<std::string>;

InputService& input(ConsoleContext& c) { return c.engine.service<InputService>(); }

bool parseDown(const std::string& word) {
  if (word == "down") return true;
  if (word == "up") return false;
  throw CommandError("expected down or up, got \"" + word + "\"");
}

void pointer(ConsoleContext& c, const Args& a) {
  Console::expectArgs(a, 2, 3);
  InputService& in = input(c);
  const glm::vec2 at(Console::parseFloat(a[0], "X"), Console::parseFloat(a[1], "Y"));
  in.moveMouse(at - in.pointer());
  in.setPointer(at);
  if (a.size() == 3) in.setMouseButton(0, parseDown(a[2]));
}

void touch(ConsoleContext& c, const Args& a) {
  Console::expectArgs(a, 4, 4);
  const int id = Console::parseInt(a[0], "ID");
  const glm::vec2 at(Console::parseFloat(a[1], "X"), Console::parseFloat(a[2], "Y"));
  TouchChange change;
  if (a[3] == "down") change = TouchChange::Down;
  else if (a[3] == "move") change = TouchChange::Move;
  else if (a[3] == "up") change = TouchChange::Up;
  else throw CommandError("expected down, move or up, got \"" + a[3] + "\"");
  input(c).touch(id, at, change);
}

}  // namespace

void registerInputModule() {
  Console::addCommand("press", "press NAME", [](ConsoleContext& c, const Args& a) {
    Console::expectArgs(a, 1, 1);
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
    auto key = keyFromName(a[0]);
    if (!key) throw CommandError("unknown key \"" + a[0] + "\" (SDL's names: W, Space, \"Left Shift\", Tab, Up)");
    input(c).setKey(*key, parseDown(a[1]));
  });
  Console::addCommand("pointer", "pointer X Y [down|up]   (pixels from the bottom-left)", pointer);
  Console::addCommand("touch", "touch ID X Y down|move|up   (pixels from the bottom-left)", touch);
}

}  // namespace sl
