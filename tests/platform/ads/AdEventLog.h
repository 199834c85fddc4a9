#pragma once
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/ads/AdSimulator.h"

namespace sl::testing {

// What the SDKs delivered, in order, with whether each arrived on the delivery thread.
class AdEventLog {
public:
  void add(std::string event) {
    std::lock_guard lock(mutex_);
    events_.push_back(std::move(event));
    threads_.push_back(std::this_thread::get_id());
  }
  std::vector<std::string> events() const {
    std::lock_guard lock(mutex_);
    return events_;
  }
  bool allOn(std::thread::id thread) const {
    std::lock_guard lock(mutex_);
    for (auto id : threads_)
      if (id != thread) return false;
    return true;
  }

private:
  mutable std::mutex mutex_;
  std::vector<std::string> events_;
  std::vector<std::thread::id> threads_;
};

// Keeps the delivery thread busy while it lives, so answers posted meanwhile stay queued and a
// test can look at the state between a call and its answer.
class DeliveryHold {
public:
  DeliveryHold() {
    std::shared_future<void> released = release_.get_future().share();
    AdSimulator::post(0, [released] { released.wait(); });
  }
  ~DeliveryHold() { release(); }
  void release() {
    if (!done_) release_.set_value();
    done_ = true;
  }

private:
  std::promise<void> release_;
  bool done_ = false;
};

}  // namespace sl::testing
