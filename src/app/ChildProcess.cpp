/*
 * Starts programs with posix_spawn and collects their ends with waitpid. A pid from start is to be
 * reaped once, by waitAny or by stop; after that the system may give the number to another
 * process, so it must not be passed to stop.
 */
#include "app/ChildProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <stdexcept>

extern char** environ;

namespace sl {

pid_t ChildProcess::start(const std::filesystem::path& program, const std::vector<std::string>& args,
                          const std::filesystem::path& outFile, const std::filesystem::path& errFile) {
  std::vector<std::string> words{program.string()};
  words.insert(words.end(), args.begin(), args.end());
  // argv points into the strings of words, so words must be complete before this and outlive the
  // spawn.
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = -1;
  // posix_spawn returns the error number itself, so the message is made from that and not from
  // errno.
  const int failed = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed) throw std::runtime_error("cannot start " + program.string() + ": " + std::strerror(failed));
  return pid;
}

std::pair<pid_t, int> ChildProcess::waitAny() {
  int status = 0;
  pid_t pid;
  do {
    pid = waitpid(-1, &status, 0);
  } while (pid < 0 && errno == EINTR);
  if (pid < 0) return {-1, 0};
  if (WIFEXITED(status)) return {pid, WEXITSTATUS(status)};
  // A child ended by SIGKILL (9) gives 137.
  return {pid, 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0)};
}

void ChildProcess::stop(pid_t pid) {
  kill(pid, SIGKILL);
  while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
  }
}

std::filesystem::path ChildProcess::self() { return std::filesystem::read_symlink("/proc/self/exe"); }

}  // namespace sl
