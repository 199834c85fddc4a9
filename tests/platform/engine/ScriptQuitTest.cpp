/*
 * Checks that a quit requested through Application, here by a command registered for the test,
 * stops a running script with exit code 0 and no output.
 */
#include <sstream>

#include <gtest/gtest.h>

#include "platform/engine/Application.h"
#include "platform/engine/Console.h"
#include "testing/EngineFixture.h"

namespace sl::testing {
namespace {

class ScriptQuitTest : public EngineTest {
protected:
  ScriptQuitTest() {
    // The quit request is static and outlives the fixture, so it is cleared before and after each
    // test; a leftover one could end another script early.
    Application::resetQuit();
    Console::addCommand("test-quit-app", "test-quit-app",
                        [](ConsoleContext&, const std::vector<std::string>&) { Application::quit(); });
  }
  ~ScriptQuitTest() override { Application::resetQuit(); }

  int run(const std::string& script) {
    TempFolder folder;
    folder.write("run.script", script);
    ConsoleContext context{engine(), [this](int n) { frames(n); }, kStep, out};
    // Errors share the stream with normal output, so one empty string rules out both.
    return Console::runScript(context, (folder.path() / "run.script").string(), out);
  }
  std::ostringstream out;
};

// The game quitting by itself (an exit window's yes) ends the script like the console's quit.
TEST_F(ScriptQuitTest, GameQuitEndsTheScript) {
  EXPECT_EQ(run("test-quit-app\nexpect-scene NeverReached\n"), 0) << out.str();
  EXPECT_EQ(out.str(), "");
}

}  // namespace
}  // namespace sl::testing
