#include "platform/ads/AdWorker.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/engine/Log.h"

namespace sl {

AdWorker::AdWorker(const AdClock& clock) : clock_(clock), thread_([this] { run(); }) {}

AdWorker::~AdWorker() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    queue_.clear();
  }
  wake_.notify_all();
  thread_.join();
}

void AdWorker::post(double delaySeconds, std::function<void()> work) {
  // Beyond a year is as good as never, and a longer delay would overflow the clock's ticks.
  const double seconds = std::clamp(std::isnan(delaySeconds) ? 0.0 : delaySeconds, 0.0, kLongestDelaySeconds);
  auto delay = std::chrono::duration_cast<AdClock::TimePoint::duration>(std::chrono::duration<double>(seconds));
  {
    std::lock_guard lock(mutex_);
    queue_.push_back({clock_.now() + delay, nextOrder_++, std::move(work)});
  }
  wake_.notify_all();
}

bool AdWorker::waitIdle(double timeoutSeconds) {
  std::unique_lock lock(mutex_);
  // Both tests are needed: a task leaves the queue before it runs, and while running it may post
  // more.
  return idle_.wait_for(lock, std::chrono::duration<double>(timeoutSeconds),
                        [this] { return queue_.empty() && !running_; });
}

bool AdWorker::waitUntilNothingDue(double timeoutSeconds) {
  std::unique_lock lock(mutex_);
  return idle_.wait_for(lock, std::chrono::duration<double>(timeoutSeconds), [this] { return nothingDue(); });
}

void AdWorker::clockMoved() {
  // Under the lock, so the worker is either before its look at the clock or already asleep.
  { std::lock_guard lock(mutex_); }
  wake_.notify_all();
}

std::vector<AdWorker::Task>::iterator AdWorker::earliest() {
  return std::min_element(queue_.begin(), queue_.end(), [](const Task& a, const Task& b) {
    return a.due != b.due ? a.due < b.due : a.order < b.order;
  });
}

bool AdWorker::nothingDue() { return !running_ && (queue_.empty() || earliest()->due > clock_.now()); }

void AdWorker::clear() {
  std::unique_lock lock(mutex_);
  queue_.clear();
  idle_.wait(lock, [this] { return !running_; });
}

void AdWorker::run() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    if (queue_.empty()) {
      idle_.notify_all();
      wake_.wait(lock);
      continue;
    }
    auto next = earliest();
    // The wait releases the lock and post() may grow the queue meanwhile, moving the task: wait
    // on a copy of its time, never on a reference into the queue.
    const AdClock::TimePoint due = next->due;
    if (due > clock_.now()) {
      idle_.notify_all();  // nothing is due: waitUntilNothingDue() may return
      clock_.sleepUntil(wake_, lock, due);
      continue;
    }
    std::function<void()> work = std::move(next->work);
    queue_.erase(next);
    running_ = true;
    lock.unlock();
    try {
      work();
    } catch (const std::exception& error) {
      // A handler's failure must not take the delivery thread down with it.
      Log::warning(std::string("ads: an event handler failed: ") + error.what());
    }
    lock.lock();
    running_ = false;
    if (queue_.empty()) idle_.notify_all();
  }
  running_ = false;
  idle_.notify_all();
}

}  // namespace sl
