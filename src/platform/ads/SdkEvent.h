#pragma once
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace sl {

// An event an advertising SDK raises on its own thread. Handlers run under the event's lock, so
// once remove() or clear() returns no handler of that subscription is running or will run:
// an owner that unsubscribes before it dies is never called afterwards.
template <class... Args>
class SdkEvent {
public:
  using Handler = std::function<void(Args...)>;

  int add(Handler handler) {
    std::lock_guard lock(mutex_);
    handlers_.emplace_back(nextId_, std::move(handler));
    return nextId_++;
  }
  void remove(int id) {
    std::lock_guard lock(mutex_);
    std::erase_if(handlers_, [id](const auto& entry) { return entry.first == id; });
  }
  void clear() {
    std::lock_guard lock(mutex_);
    handlers_.clear();
  }

  void raise(Args... args) const {
    // Recursive, so a handler may unsubscribe itself; the copy keeps the loop valid when it does.
    std::lock_guard lock(mutex_);
    const auto handlers = handlers_;
    for (const auto& entry : handlers) entry.second(args...);
  }

private:
  mutable std::recursive_mutex mutex_;
  std::vector<std::pair<int, Handler>> handlers_;
  int nextId_ = 1;
};

}  // namespace sl
