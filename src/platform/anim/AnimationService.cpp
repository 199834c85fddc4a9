/*
 * Keeps animators and clip players in two ordered lists and steps both once a frame with the same
 * delta time, animators first.
 */
#include "platform/anim/AnimationService.h"

#include <algorithm>

#include "platform/anim/Animator.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/engine/Engine.h"

namespace sl {
namespace {

template <class T>
void erase(std::vector<Ref<T>>& list, T* item) {
  // Empty refs are swept out along with the item.
  list.erase(std::remove_if(list.begin(), list.end(), [item](const Ref<T>& r) { return !r || r == item; }), list.end());
}

// Event operations may enable or disable animators while the list is walked: walk a copy.
template <class T>
void advanceAll(const std::vector<Ref<T>>& list, float deltaSeconds) {
  std::vector<Ref<T>> snapshot = list;
  // An item disabled earlier in this walk is still in the snapshot, so its state is tested just
  // before its turn.
  for (const Ref<T>& item : snapshot)
    if (item && item->isActiveAndEnabled()) item->advance(deltaSeconds);
}

}  // namespace

void AnimationService::add(Animator* animator) {
  // Erasing first keeps an animator from being listed, and so advanced, twice; adding it again
  // moves it to the end.
  erase(animators_, animator);
  animators_.emplace_back(animator);
}

void AnimationService::remove(Animator* animator) { erase(animators_, animator); }

void AnimationService::add(ClipPlayer* player) {
  erase(players_, player);
  players_.emplace_back(player);
}

void AnimationService::remove(ClipPlayer* player) { erase(players_, player); }

void AnimationService::afterUpdate(Engine& engine) {
  float deltaSeconds = float(engine.clock().deltaTime);
  advanceAll(animators_, deltaSeconds);
  // This list is copied only now, so a player enabled by an animator's event already advances this
  // frame.
  advanceAll(players_, deltaSeconds);
}

}  // namespace sl
