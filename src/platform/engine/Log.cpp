/*
 * Sends each log line to stderr without its rich-text tags and to the attached sinks as written.
 * One mutex guards the sinks, ids and echo flag and stays locked while sinks run, so a sink must
 * not write to the log or attach or detach sinks itself. LogCapture is one such sink, with its own
 * mutex because its lines are read outside the log's lock.
 */
#include "platform/engine/Log.h"

#include <algorithm>
#include <iostream>
#include <string_view>

namespace sl {
namespace {

struct LogState {
  std::mutex mutex;
  std::vector<std::pair<int, Log::Sink>> sinks;
  int nextId = 1;
  bool echo = true;
};

LogState& state() {
  // Built on first use, so logging also works during the static initialization of other files.
  static LogState s;
  return s;
}

}  // namespace

void Log::info(const std::string& text) { write(LogLevel::Info, text); }
void Log::warning(const std::string& text) { write(LogLevel::Warning, text); }

void Log::write(LogLevel level, const std::string& text) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  if (s.echo) std::cerr << (level == LogLevel::Warning ? "warning: " : "") << forTerminal(text) << '\n';
  LogLine line{level, text};
  for (auto& [id, sink] : s.sinks) sink(line);
}

std::string Log::forTerminal(const std::string& text) {
  static constexpr std::string_view kTags[] = {"b", "i", "color", "size"};
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] == '<') {
      const std::size_t close = text.find('>', i);
      if (close != std::string::npos) {
        // For <color=red> this holds color=red, cut below to color; for </b> the slash is dropped,
        // leaving b.
        std::string_view tag(text.data() + i + 1, close - i - 1);
        if (!tag.empty() && tag.front() == '/') tag.remove_prefix(1);
        else if (const std::size_t equals = tag.find('='); equals != std::string_view::npos)
          tag = tag.substr(0, equals);
        if (std::find(std::begin(kTags), std::end(kTags), tag) != std::end(kTags)) {
          i = close + 1;
          continue;
        }
      }
    }
    // Text that is not a known tag is kept: "a < b" and "<x>" come out unchanged.
    out += text[i++];
  }
  return out;
}

int Log::attachSink(Sink sink) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  // Ids count up and are not reused after a detach, so an old id cannot remove a newer sink.
  int id = s.nextId++;
  s.sinks.emplace_back(id, std::move(sink));
  return id;
}

void Log::detachSink(int id) {
  LogState& s = state();
  // Waits for a write in progress, so the sink is no longer running once this returns. An unknown
  // id removes nothing.
  std::lock_guard lock(s.mutex);
  std::erase_if(s.sinks, [id](const auto& entry) { return entry.first == id; });
}

void Log::setEchoToStderr(bool echo) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  s.echo = echo;
}

// Lines can arrive from other threads as soon as the sink is attached, so sinkId_ must stay the
// last member: the mutex, deque and counters are then already initialized.
LogCapture::LogCapture(size_t maxLines)
    : maxLines_(maxLines), sinkId_(Log::attachSink([this](const LogLine& line) {
        std::lock_guard lock(mutex_);
        lines_.push_back(line);
        if (lines_.size() > maxLines_) {
          lines_.pop_front();
          ++dropped_;
        }
      })) {}

// Detached before the members are destroyed, as the sink uses them through this.
LogCapture::~LogCapture() { Log::detachSink(sinkId_); }

std::vector<LogLine> LogCapture::lines() const {
  std::lock_guard lock(mutex_);
  return {lines_.begin(), lines_.end()};
}

bool LogCapture::contains(const std::string& text) const {
  std::lock_guard lock(mutex_);
  // Matches the whole line, tags included, not a part of it.
  return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& line) { return line.text == text; });
}

void LogCapture::clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
  dropped_ = 0;
}

bool LogCapture::takeThrough(const std::string& text) {
  std::lock_guard lock(mutex_);
  auto found = std::find_if(lines_.begin(), lines_.end(), [&](const LogLine& line) { return line.text == text; });
  if (found == lines_.end()) return false;
  lines_.erase(lines_.begin(), found + 1);
  dropped_ = 0;
  return true;
}

size_t LogCapture::dropped() const {
  std::lock_guard lock(mutex_);
  return dropped_;
}

}  // namespace sl
