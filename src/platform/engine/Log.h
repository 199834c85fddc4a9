#pragma once
#include <functional>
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
};

// Collects every line written while it lives; tests and the automation console read it.
class LogCapture {
public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<LogLine> lines() const;
  bool contains(const std::string& text) const;
  void clear();

private:
  mutable std::mutex mutex_;
  std::vector<LogLine> lines_;
  int sinkId_;
};

}  // namespace sl
