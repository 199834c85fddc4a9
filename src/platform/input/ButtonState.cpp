/*
 * Keeps the set of holders of one button and derives its edges in commit(): down when the set
 * stops being empty, up when it becomes empty again.
 */
#include "platform/input/ButtonState.h"

#include <algorithm>

namespace sl {

void ButtonState::tap(InputHolder holder) { queued_.push_back({holder, true, true}); }

void ButtonState::releaseAll() {
  // release() only queues, so holders_ does not change under this loop.
  for (InputHolder holder : holders_) release(holder);
}

bool ButtonState::heldBy(InputHolder holder) const {
  return std::find(holders_.begin(), holders_.end(), holder) != holders_.end();
}

void ButtonState::commit() {
  down_ = up_ = false;
  // Last frame's taps let go first, so a tap repeated between two frames presses again.
  std::vector<InputHolder> releases;
  releases.swap(tapsToRelease_);
  for (InputHolder holder : releases) apply({holder, false});
  std::vector<Change> changes;
  changes.swap(queued_);
  for (const Change& change : changes) {
    apply(change);
    // Kept for the next commit(), which gives a tap one full frame of being held.
    if (change.tap) tapsToRelease_.push_back(change.holder);
  }
}

void ButtonState::apply(const Change& change) {
  auto it = std::find(holders_.begin(), holders_.end(), change.holder);
  if (change.pressed) {
    if (it != holders_.end()) return;
    if (holders_.empty()) down_ = true;
    holders_.push_back(change.holder);
  } else {
    // A release from someone who holds nothing makes no edge.
    if (it == holders_.end()) return;
    holders_.erase(it);
    if (holders_.empty()) up_ = true;
  }
}

}  // namespace sl
