#pragma once
#include <functional>
#include <vector>

namespace sl {

// Listeners added in code to a widget's event (a button's click, a slider's value change).
// Each added listener runs once per event, in the order added, so one added twice runs twice.
template <class... Args>
class UiEvent {
public:
  using Listener = std::function<void(Args...)>;

  void addListener(Listener listener) { listeners_.push_back(std::move(listener)); }
  void removeAllListeners() { listeners_.clear(); }
  std::size_t listenerCount() const { return listeners_.size(); }

  // Runs the listeners present when the event began: one that adds or removes listeners changes
  // the next event, not this one.
  void invoke(Args... args) const {
    const std::vector<Listener> snapshot = listeners_;
    for (const Listener& listener : snapshot) listener(args...);
  }

private:
  std::vector<Listener> listeners_;
};

}  // namespace sl
