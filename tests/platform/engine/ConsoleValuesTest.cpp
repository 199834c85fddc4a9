/*
 * Checks how Console::expandValues replaces a {name} inside a word with the value registered under
 * it, leaves other braces alone and refuses a name nobody registered.
 */
#include <gtest/gtest.h>

#include "platform/engine/Console.h"

namespace sl::testing {
namespace {

TEST(ConsoleValuesTest, NamedValuesAreReadWhereTheyStandAndAnUnknownOneIsNamed) {
  int last = 9;
  Console::addValue("testLast", [&] { return std::to_string(last); });
  const struct {
    const char* word;
    const char* expanded;
  } cases[] = {
      {"{testLast}", "9"},
      {"LevelCompleted{testLast}", "LevelCompleted9"},
      {"{testLast}/{testLast}", "9/9"},
      {"{not a name}", "{not a name}"},  // text in braces that names nothing stays as written
      {"{", "{"},
      {"}{", "}{"},
  };
  for (const auto& c : cases) EXPECT_EQ(Console::expandValues(c.word), c.expanded) << c.word;
  // The registered function is called at each expansion, so the new number shows without
  // registering again.
  last = 10;
  EXPECT_EQ(Console::expandValues("{testLast}"), "10");
  try {
    Console::expandValues("int {testLasst}");
    FAIL() << "expanded";
  } catch (const CommandError& error) {
    // The message is checked in parts, since its list of known names may hold others besides
    // testLast.
    EXPECT_NE(std::string(error.what()).find("unknown value {testLasst} (known: "), std::string::npos) << error.what();
    EXPECT_NE(std::string(error.what()).find("{testLast}"), std::string::npos) << error.what();
  }
}

}  // namespace
}  // namespace sl::testing
