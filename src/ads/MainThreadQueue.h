#pragma once
#include <functional>
#include <mutex>
#include <vector>

namespace sl {

// Work handed from another thread to the game's main thread: any thread posts, the main thread
// runs everything posted so far, in order, at a point of its choosing.
class MainThreadQueue {
public:
  void post(std::function<void()> work);
  // Main thread only. Work posted while this runs waits for the next call.
  void runPending();

private:
  std::mutex mutex_;
  std::vector<std::function<void()>> pending_;
};

}  // namespace sl
