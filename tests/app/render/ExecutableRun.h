#pragma once
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace sl::testing {

// What a run of the sightline executable left: its exit code, and stdout and stderr together.
struct Outcome {
  int exitCode = -1;
  std::string output;
};

// Runs a shell command line with its output sent to `log`, then reads that back.
inline Outcome runCommand(const std::string& command, const std::filesystem::path& log) {
  const int status = std::system((command + " > '" + log.string() + "' 2>&1").c_str());
  Outcome run;
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream in(log);
  std::stringstream text;
  text << in.rdbuf();
  run.output = text.str();
  return run;
}

}  // namespace sl::testing
