/*
 * Moves the log from the terminal to a file and back. open first closes the previous file, picks
 * an unused name, attaches a sink that writes to the new file, then turns the terminal echo off
 * and prunes old logs; close turns the echo on again, detaches the sink and drops the file. The
 * open file and its sink id live behind one static pointer, which both methods share.
 */
#include "app/LogFile.h"

#include <algorithm>
#include <ctime>
#include <iostream>
#include <memory>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/RegularFile.h"

namespace sl {
namespace {

struct OpenFile {
  std::ofstream out;
  int sinkId = 0;
};

std::unique_ptr<OpenFile>& current() {
  static std::unique_ptr<OpenFile> file;
  return file;
}

// Names sort by time, so the oldest come first.
void prune(const std::filesystem::path& folder) {
  std::error_code error;
  std::vector<std::filesystem::path> logs;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error))
    if (entry.path().extension() == ".log" && entry.path().filename().string().rfind("sightline-", 0) == 0)
      logs.push_back(entry.path());
  std::sort(logs.begin(), logs.end());
  // With seven logs, i + 5 < 7 removes the first two; the file just opened is among those counted.
  for (size_t i = 0; i + LogFile::kept < logs.size(); ++i) std::filesystem::remove(logs[i], error);
}

}  // namespace

std::optional<std::filesystem::path> LogFile::open(const std::filesystem::path& dataFolder) {
  close();
  const std::filesystem::path folder = dataFolder / "logs";
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  const std::time_t now = std::time(nullptr);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H%M%S", std::localtime(&now));
  std::filesystem::path file = folder / (std::string("sightline-") + stamp + ".log");
  // A link, even a dangling one, counts as taken: the log is only ever a new file of our own.
  for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(file, error)); ++n)
    file = folder / (std::string("sightline-") + stamp + "-" + std::to_string(n) + ".log");
  if (std::optional<std::string> kind = RegularFile::notDirectory(folder)) {
    Log::warning("log: " + folder.string() + " is " + *kind + ", not a folder; the log stays on the terminal");
    return std::nullopt;
  }
  auto open = std::make_unique<OpenFile>();
  open->out.open(file);
  if (!open->out) {
    Log::warning("log: cannot write " + file.string() + "; the log stays on the terminal");
    return std::nullopt;
  }
  // The sink keeps a plain pointer: moving the unique_ptr into current() later leaves the OpenFile
  // at the same address.
  OpenFile* target = open.get();
  // Called under the log's lock, so lines from other threads do not mix.
  open->sinkId = Log::attachSink([target](const LogLine& line) {
    const char* level = line.level == LogLevel::Warning ? "warning: " : "";
    // Flushed line by line, so what was logged before a crash has already left the stream's
    // buffer.
    target->out << level << line.text << '\n' << std::flush;
    if (line.level == LogLevel::Warning) std::cerr << level << line.text << '\n';
  });
  Log::setEchoToStderr(false);
  current() = std::move(open);
  prune(folder);
  return file;
}

void LogFile::close() {
  if (!current()) return;
  Log::setEchoToStderr(true);
  // Detached before the reset destroys the stream, since the sink still points at it.
  Log::detachSink(current()->sinkId);
  current().reset();
}

}  // namespace sl
