#pragma once
#include <sys/types.h>
#include <filesystem>
#include <string>
#include <vector>

namespace sl {

// Another process of a program, started without a shell (the arguments reach it as they are),
// its standard output and error written to files.
class ChildProcess {
public:
  // Throws std::runtime_error when the process cannot be started.
  static pid_t start(const std::filesystem::path& program, const std::vector<std::string>& args,
                     const std::filesystem::path& outFile, const std::filesystem::path& errFile);
  // Waits for any started child to end: its id and exit code (128 + the signal that ended it).
  // Id -1 when no child is left.
  static std::pair<pid_t, int> waitAny();
  // Ends a started child that is still running and waits for it, so it neither outlives the
  // caller nor stays a zombie.
  static void stop(pid_t pid);
  // This program's own executable.
  static std::filesystem::path self();
};

}  // namespace sl
