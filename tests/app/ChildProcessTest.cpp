/*
 * Runs real programs from /bin through ChildProcess and checks two ways a child can finish: by its
 * own exit, collected with waitAny, or ended early by stop. Either way the child must be reaped,
 * so that a later wait finds nothing.
 */
#include "app/ChildProcess.h"

#include <sys/wait.h>
#include <cerrno>
#include <chrono>
#include <fstream>

#include <gtest/gtest.h>

#include "testing/EngineFixture.h"

namespace sl::testing {
namespace {

TEST(ChildProcessTest, AChildsExitCodeAndOutputReachTheParent) {
  TempFolder folder;
  const pid_t pid = ChildProcess::start("/bin/sh", {"-c", "echo played; exit 3"}, folder.path() / "out.txt",
                                        folder.path() / "err.txt");
  EXPECT_EQ(ChildProcess::waitAny(), std::make_pair(pid, 3));
  // Read after the wait: the child has exited by then, so its output is complete.
  std::ifstream out(folder.path() / "out.txt");
  std::string line;
  EXPECT_TRUE(std::getline(out, line));
  EXPECT_EQ(line, "played");
  // With no child left, -1 takes the place of a pid.
  EXPECT_EQ(ChildProcess::waitAny().first, -1);
}

TEST(ChildProcessTest, StopEndsARunningChildAndReapsIt) {
  TempFolder folder;
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = ChildProcess::start("/bin/sleep", {"30"}, folder.path() / "out.txt", folder.path() / "err.txt");
  ChildProcess::stop(pid);
  // Far below the child's 30 seconds, so stop cannot have waited for it to finish by itself.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
  // Reaped: no zombie left to wait for.
  EXPECT_EQ(waitpid(pid, nullptr, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);
}

}  // namespace
}  // namespace sl::testing
