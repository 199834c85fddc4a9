#include "platform/ui/Button.h"

#include "platform/engine/Log.h"

namespace sl {

void Button::reflect(Reflect<Button>& r) {
  reflectSelectable(r);
  r.field("onClick", &Button::boundOnClick);
}

bool Button::click() {
  if (!isInteractive()) return false;
  // A bound call may destroy this button's object; that is deferred to the end of the frame, so
  // the copy of the calls and the listeners stay valid through the click.
  const std::vector<BoundCall> calls = boundOnClick;
  for (const BoundCall& call : calls) call.invoke(name());
  onClick.invoke();
  return true;
}

void Button::onCreate() {
  // Types and operations were checked when the file was read; which object carries which
  // component is only known once the whole scene or template exists.
  for (const BoundCall& call : boundOnClick)
    if (!call.targetHasComponent())
      Log::warning(name() + ": onClick target \"" + (call.target ? call.target->name() : "(gone)") + "\" has no " +
                   call.type->name);
}

}  // namespace sl
