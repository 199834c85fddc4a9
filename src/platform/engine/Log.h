#pragma once
#include <cstddef>
#include <deque>
#include <functional>
#include <limits>
#include <mutex>
#include <string>
#include <vector>

namespace sl {

enum class LogLevel { Info, Warning };

struct LogLine {
  LogLevel level;
  std::string text;
};

// The debug log: information and warning lines to stderr and to every attached sink.
// Thread-safe, since the store and the ads layers may write from other threads.
class Log {
public:
  using Sink = std::function<void(const LogLine&)>;

  static void info(const std::string& text);
  static void warning(const std::string& text);
  static void write(LogLevel level, const std::string& text);

  // Returns an id for detachSink. Sinks are called under the log's lock: keep them short.
  static int attachSink(Sink sink);
  static void detachSink(int id);

  // Mutes stderr (sinks still receive every line); tests and benchmarks keep their output clean.
  static void setEchoToStderr(bool echo);

  // The line as a terminal shows it: without the rich-text tags some lines carry (<b>, <i>,
  // <color=...>, <size=...> and their ends), which sinks keep and checks match as written.
  static std::string forTerminal(const std::string& text);
};

// Collects the lines written while it lives, the newest maxLines of them; tests and the
// automation console read it.
class LogCapture {
public:
  explicit LogCapture(size_t maxLines = std::numeric_limits<size_t>::max());
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<LogLine> lines() const;
  bool contains(const std::string& text) const;
  void clear();
  // Drops every line up to and including the first with that text; when none has it, drops
  // nothing and returns false.
  bool takeThrough(const std::string& text);
  // Lines pushed out by the bound since the last clear or take.
  size_t dropped() const;

private:
  mutable std::mutex mutex_;
  std::deque<LogLine> lines_;
  size_t maxLines_;
  size_t dropped_ = 0;
  int sinkId_;
};

}  // namespace sl
