/*
 * Provides the real-time clock as one shared instance without state.
 */
#include "platform/ads/AdClock.h"

namespace sl {
namespace {

class SteadyAdClock final : public AdClock {
public:
  TimePoint now() const override { return std::chrono::steady_clock::now(); }
  void sleepUntil(std::condition_variable& wake, std::unique_lock<std::mutex>& lock, TimePoint due) const override {
    // Can return before `due`, even without a notification, so callers must check the time again.
    wake.wait_until(lock, due);
  }
};

}  // namespace

const AdClock& AdClock::steady() {
  static const SteadyAdClock clock;
  return clock;
}

}  // namespace sl
