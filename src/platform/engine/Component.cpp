/*
 * Forwards a component's routine, delayed-call and enable requests to the world its game object
 * belongs to, whose scheduler does the running. Without an owner or a world the requests do
 * nothing and the queries answer false.
 */
#include "platform/engine/Component.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace sl {

Component::~Component() = default;

void Component::setEnabled(bool enabled) {
  // Setting the same value again stops here, so the world is told of real changes only.
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (owner_ && owner_->world_) owner_->world_->componentEnabledChanged(*this);
}

RoutineHandle Component::startRoutine(Routine routine) {
  // enabled_ is not part of this test: a disabled component on an active object passes it.
  if (!owner_ || !owner_->world_ || !owner_->activeInHierarchy_ || destroyPending_) {
    // Like a stopped routine: an inactive object runs nothing.
    Log::warning("routine not started: " + (owner_ ? owner_->name() : std::string("a detached component")) +
                 " is not active");
    return {};
  }
  return owner_->world_->scheduler().start(*this, std::move(routine));
}

void Component::stopRoutine(RoutineHandle routine) {
  if (owner_ && owner_->world_) owner_->world_->scheduler().stop(routine);
}

void Component::stopAllRoutines() {
  if (owner_ && owner_->world_) owner_->world_->scheduler().stopAll(*this);
}

void Component::invoke(const std::string& operation, float delaySeconds) {
  // -1.0 means no repeat. invokeRepeating raises a negative interval such as -2 to 0.0, so it
  // can't be mistaken for a single call.
  if (owner_ && owner_->world_) owner_->world_->scheduler().invoke(*this, operation, delaySeconds, -1.0);
}

void Component::invokeRepeating(const std::string& operation, float delaySeconds, float repeatSeconds) {
  if (owner_ && owner_->world_)
    owner_->world_->scheduler().invoke(*this, operation, delaySeconds, repeatSeconds < 0.f ? 0.0 : repeatSeconds);
}

void Component::cancelInvoke(const std::string& operation) {
  if (owner_ && owner_->world_) owner_->world_->scheduler().cancelInvoke(*this, &operation);
}

void Component::cancelInvoke() {
  // A null name stands for no particular operation, where the overload above passes one.
  if (owner_ && owner_->world_) owner_->world_->scheduler().cancelInvoke(*this, nullptr);
}

bool Component::isInvoking(const std::string& operation) const {
  return owner_ && owner_->world_ && owner_->world_->scheduler().isInvoking(*this, &operation);
}

bool Component::isInvoking() const {
  return owner_ && owner_->world_ && owner_->world_->scheduler().isInvoking(*this, nullptr);
}

}  // namespace sl
