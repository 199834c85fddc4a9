/*
 * Collects closures under a mutex and runs them in batches with the mutex released.
 */
#include "ads/MainThreadQueue.h"

namespace sl {

void MainThreadQueue::post(std::function<void()> work) {
  std::lock_guard lock(mutex_);
  pending_.push_back(std::move(work));
}

void MainThreadQueue::runPending() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(mutex_);
    // Emptying the queue by swap lets work call post() without deadlocking on the mutex.
    batch.swap(pending_);
  }
  for (auto& work : batch) work();
}

}  // namespace sl
