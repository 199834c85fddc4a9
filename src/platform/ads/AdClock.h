#pragma once
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace sl {

// Where the advert worker reads the time and how it sleeps towards the next due piece of work.
// The steady clock by default; a test steps a clock of its own and tells the worker it moved.
class AdClock {
public:
  using TimePoint = std::chrono::steady_clock::time_point;
  virtual ~AdClock() = default;
  virtual TimePoint now() const = 0;
  // Sleeps on `wake` (`lock` held) until `due` by this clock, or until woken.
  virtual void sleepUntil(std::condition_variable& wake, std::unique_lock<std::mutex>& lock, TimePoint due) const = 0;

  // Real time, as a provider's network answers arrive.
  static const AdClock& steady();
};

}  // namespace sl
