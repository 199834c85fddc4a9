/*
 * Connects a state machine to scene files, to the frame loop and to the components its events
 * call. Enabling and disabling registers the animator with AnimationService, which then calls
 * advance; that updates the machine and passes each fired event to callEvent. The search for a
 * receiver starts at the animator's own object and climbs through its parents.
 */
#include "platform/anim/Animator.h"

#include <vector>

#include "platform/anim/AnimationLibrary.h"
#include "platform/anim/AnimationService.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace sl {

void FieldCodec<AnimatorStateMachine>::read(const Json& j, AnimatorStateMachine& v, LoadContext& c) {
  if (j.is_null()) {
    v.setController(nullptr);
    return;
  }
  if (!j.is_string()) c.expected("the name of an animation controller", j);
  try {
    v.setController(AnimationLibrary::controller(j.get<std::string>()));
  } catch (const ContentError& error) {
    // Reported again through the scene's context, so the message gives the place that named the
    // controller as well as the fault inside it.
    c.fail("animation controller \"" + j.get<std::string>() + "\": " + error.what());
  }
}

Json FieldCodec<AnimatorStateMachine>::write(const AnimatorStateMachine& v) {
  // An unbound machine is written as null, which read turns back into no controller.
  return v.controller() ? Json(v.controller()->name()) : Json();
}

void Animator::onEnable() {
  if (Engine* engine = gameObject().engine()) engine->service<AnimationService>().add(this);
}

void Animator::onDisable() {
  if (Engine* engine = gameObject().engine()) engine->service<AnimationService>().remove(this);
}

void Animator::advance(float deltaSeconds) {
  machine_.update(deltaSeconds * speed);
  if (machine_.firedEvents().empty()) return;
  // An event's operation may rebind or drive this animator; keep the list it came from intact.
  std::vector<AnimFiredEvent> events = machine_.firedEvents();
  for (const AnimFiredEvent& event : events) callEvent(event);
}

void Animator::callEvent(const AnimFiredEvent& event) {
  for (Transform* at = &transform(); at; at = at->parent()) {
    GameObject& object = at->gameObject();
    bool found = false;
    // Index loop: an operation may add components to this object.
    for (size_t i = 0; i < object.components().size(); ++i) {
      Component* component = object.components()[i].get();
      const OpInfo* op = component->type().info->op(event.operation);
      // A disabled component does not count as found, so a parent may still answer the event.
      if (!op || !component->isActiveAndEnabled()) continue;
      // Set before the argument check, so an operation that takes an argument also ends the climb.
      found = true;
      if (op->arg != ArgKind::None) {
        if (warnedEvents_.insert(event.operation).second)
          Log::warning("Animator on \"" + name() + "\": event \"" + event.operation + "\" of state \"" + event.state +
                       "\" calls an operation that takes " + argKindName(op->arg));
        continue;
      }
      op->call(component->type().self(component), OpArg{});
    }
    // Tested after the whole object is done: several components on one object can all receive the
    // event, but parents are then left out.
    if (found) return;
  }
  // Both warnings share one set keyed by operation, so each operation is reported at most once per
  // animator, whichever state fires it.
  if (warnedEvents_.insert(event.operation).second)
    Log::warning("Animator on \"" + name() + "\": no enabled component here or above has the operation \"" +
                 event.operation + "\" for the event of state \"" + event.state + "\"");
}

}  // namespace sl
