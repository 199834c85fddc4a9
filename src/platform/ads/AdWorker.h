#pragma once
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/ads/AdClock.h"

namespace sl {

// The simulated providers' own thread: runs posted work after a delay by its clock (real time
// unless a test gives it one), earliest first (equal times in posting order), as a real SDK's
// network callbacks arrive.
class AdWorker {
public:
  // `clock` outlives the worker.
  explicit AdWorker(const AdClock& clock = AdClock::steady());
  ~AdWorker();
  AdWorker(const AdWorker&) = delete;
  AdWorker& operator=(const AdWorker&) = delete;

  static constexpr double kLongestDelaySeconds = 365.0 * 24 * 3600;

  // Runs `work` after `delaySeconds` (negative or NaN: at once; capped at kLongestDelaySeconds).
  void post(double delaySeconds, std::function<void()> work);
  // Blocks until nothing is queued or running, including work that queued work posts.
  // False when `timeoutSeconds` of real time passed first.
  bool waitIdle(double timeoutSeconds);
  // Blocks until no queued work is due by the clock and none runs; false when `timeoutSeconds`
  // of real time passed first. With a clock a test steps, what runs before the next step.
  bool waitUntilNothingDue(double timeoutSeconds);
  // The clock moved on by other means than real time: work now due runs.
  void clockMoved();
  // Drops queued work and waits for the running piece to end.
  void clear();
  std::thread::id threadId() const { return thread_.get_id(); }

private:
  struct Task {
    AdClock::TimePoint due;
    unsigned long long order;
    std::function<void()> work;
  };

  void run();
  std::vector<Task>::iterator earliest();
  bool nothingDue();

  const AdClock& clock_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::vector<Task> queue_;
  unsigned long long nextOrder_ = 0;
  bool running_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace sl
