/*
 * Runs one faulty script per row through Console::runScript and checks the exit code, the exact
 * error text and that the loaded scene is still in place. Each row's text goes into a script file
 * in a temporary folder, and the expected line is put together from that file's path and the row's
 * message.
 */
#include <sstream>

#include <gtest/gtest.h>

#include "platform/engine/Console.h"
#include "testing/EngineFixture.h"

namespace sl::testing {
namespace {

class Labelled : public Component {
public:
  static void reflect(Reflect<Labelled>& r) { r.field("label", &Labelled::label).field("sizes", &Labelled::sizes); }
  std::string label = "start";
  std::vector<int> sizes;
};

struct BadScript {
  const char* name;
  std::string text;
  int exitCode;
  // Starts at the script's line number; the test adds the path and a colon before it and a newline
  // after it.
  std::string message;  // the one line on the error stream
};

// Whatever a script line holds, the run ends with one line naming it and exit 2, never a crash,
// an unbounded read or a raw byte on the terminal.
class ScriptLinesTest : public EngineTest, public ::testing::WithParamInterface<BadScript> {
protected:
  ScriptLinesTest() {
    registerComponent<Labelled>();
    loadScene(R"({"objects": [{"name": "L", "components": [{"type": "Labelled"}]}]})");
  }
};

TEST_P(ScriptLinesTest, EndsWithOneEscapedLineOnTheErrorStream) {
  TempFolder folder;
  folder.write("run.script", GetParam().text);
  std::ostringstream out, errors;
  // Normal output has its own stream, apart from errors, so the test can show that nothing was
  // printed there.
  ConsoleContext context{engine(), [this](int n) { frames(n); }, kStep, out};
  const std::string file = (folder.path() / "run.script").string();
  EXPECT_EQ(Console::runScript(context, file, errors), GetParam().exitCode);
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(errors.str(), file + ":" + GetParam().message + "\n");
  EXPECT_EQ(engine().findAny("L")->getComponent<Labelled>()->label, "start");
}

// deepArray(2) gives "[[]]". The depth of 30000 used below makes 60000 brackets, which stays under
// the 65536-byte line limit, so the nesting check answers and not the length check.
std::string deepArray(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

INSTANTIATE_TEST_SUITE_P(
    Scripts, ScriptLinesTest,
    ::testing::Values(BadScript{"NotUtf8", "set L Labelled sizes \xff\xfe\n", 2,
                                "1: set sizes: expected an array, got \"\xef\xbf\xbd\xef\xbf\xbd\""},
                      BadScript{"DeeplyNestedValue", "set L Labelled sizes " + deepArray(30000) + "\n", 2,
                                "1: set sizes: values nested deeper than 100 levels"},
                      BadScript{"LineBeyondTheLimit", "frames 1\n" + std::string(Console::maxLineBytes + 1, 'x'), 2,
                                "2: line longer than 65536 bytes"},
                      BadScript{"SceneOutsideTheContent", "scene ../x\n", 2,
                                "1: \"../x\" is not a scene name inside the content folder"},
                      BadScript{"ControlCharactersAreEscaped", "nope\x1b[2J\n", 2,
                                "1: unknown command \"nope\\x1b[2J\""},
                      BadScript{"LongMessagesAreCut", std::string(5000, 'y') + "\n", 2,
                                "1: unknown command \"" + std::string(183, 'y') + " ... (5018 bytes) ... " +
                                    std::string(199, 'y') + "\""}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace sl::testing
