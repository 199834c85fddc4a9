#pragma once
#include <chrono>

namespace sl {

struct ConsoleContext;

// `--watch`: a few times a second, looks whether a content file the running scene was read
// from has changed and, once one has, reloads the scene in place through the console's
// `reload` (the player's view and the debug views stay).
class ContentWatch {
public:
  // How often the files are looked at: a change shows within this and one scene load.
  static constexpr std::chrono::milliseconds kInterval{250};

  explicit ContentWatch(ConsoleContext& console) : console_(console) {}

  // Called once a frame; reloads at most once an interval.
  void poll();

private:
  ConsoleContext& console_;
  std::chrono::steady_clock::time_point nextLook_ = std::chrono::steady_clock::now();
  // The reload runs frames of its own, which call poll again.
  bool reloading_ = false;
};

}  // namespace sl
