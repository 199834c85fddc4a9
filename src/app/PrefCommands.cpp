/*
 * Gives the automation console three commands that write, compare and print persistent values.
 * Each handler checks its argument count, then the type word, then that a store is attached, and
 * only then touches the value. A command that cannot run throws CommandError, while a refused
 * write or a differing value throws CheckFailure.
 */
#include "app/PrefCommands.h"

#include <charconv>

#include "platform/engine/Console.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/Prefs.h"

namespace sl {
namespace {

enum class PrefType { Int, Float };

// The match is exact, so "Int" is refused.
PrefType parseType(const std::string& text) {
  if (text == "int") return PrefType::Int;
  if (text == "float") return PrefType::Float;
  throw CommandError("the type must be int or float, got \"" + text + "\"");
}

// Asked for anew by each command, so no handler keeps a pointer to a store replaced since.
KeyValueStore& attachedStore() {
  KeyValueStore* store = Prefs::store();
  if (!store) throw CommandError("no persistent store is open");
  return *store;
}

// Shortest text that reads back as the same float: 0.1 prints as 0.1, not 0.100000001.
std::string floatText(float value) {
  // The shortest form of a float, such as -1.1754944e-38, fits with room to spare, so the result's
  // error code is not looked at.
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string valueText(KeyValueStore& store, const std::string& key, PrefType type) {
  return type == PrefType::Int ? std::to_string(store.getInt(key)) : floatText(store.getFloat(key));
}

void setPref(ConsoleContext&, const std::vector<std::string>& a) {
  Console::expectArgs(a, 3, 3);
  PrefType type = parseType(a[1]);
  KeyValueStore& store = attachedStore();
  bool saved = type == PrefType::Int ? store.setInt(a[0], Console::parseInt(a[2], "VALUE"))
                                     : store.setFloat(a[0], Console::parseFloat(a[2], "VALUE"));
  if (!saved) throw CheckFailure(a[0] + " saved", "the store refused the write (see the log)");
}

// The failure shows the wanted value as typed and the stored one as printed: "volume = 0.5"
// against "volume = 0.25".
void expectPref(ConsoleContext&, const std::vector<std::string>& a) {
  Console::expectArgs(a, 3, 3);
  PrefType type = parseType(a[1]);
  KeyValueStore& store = attachedStore();
  bool holds = type == PrefType::Int ? store.getInt(a[0]) == Console::parseInt(a[2], "VALUE")
                                     : Console::nearlyEqual(store.getFloat(a[0]), Console::parseFloat(a[2], "VALUE"));
  if (!holds) throw CheckFailure(a[0] + " = " + a[2], a[0] + " = " + valueText(store, a[0], type));
}

void printPref(ConsoleContext& c, const std::vector<std::string>& a) {
  Console::expectArgs(a, 2, 2);
  PrefType type = parseType(a[1]);
  c.out << valueText(attachedStore(), a[0], type) << '\n';
}

}  // namespace

// The names become known to the console only through this call, so it comes before any script that
// uses them.
void registerPrefCommands() {
  Console::addCommand("set-pref", "set-pref KEY int|float VALUE", setPref);
  Console::addCommand("expect-pref", "expect-pref KEY int|float VALUE", expectPref);
  Console::addCommand("print-pref", "print-pref KEY int|float", printPref);
}

}  // namespace sl
