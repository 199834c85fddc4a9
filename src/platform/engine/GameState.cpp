/*
 * Numbers record types from 0 upward, atomically, so no two share a slot.
 */
#include "platform/engine/GameState.h"

#include <atomic>

namespace sl {

std::size_t GameState::nextRecordSlot() {
  static std::atomic<std::size_t> next = 0;
  return next++;
}

}  // namespace sl
