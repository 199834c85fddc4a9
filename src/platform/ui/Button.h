#pragma once
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/ui/BoundCall.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace sl {

// A clickable widget. Its face is the UiImage on the same object (tinted by its state), or a
// plain panel when it has none; a Text child usually carries its label.
class Button : public Selectable {
public:
  static void reflect(Reflect<Button>& r);

  // Listeners added in code.
  UiEvent<> onClick;
  // Operations bound in content files, as "onClick": [bound calls]; they run before the
  // listeners added in code.
  std::vector<BoundCall> boundOnClick;

  // A click from the pointer, a touch or the console. Does nothing and returns false unless the
  // button is interactive (see Selectable::isInteractive).
  bool click();

  void onCreate() override;
};

// Makes a click call `action` on `owner` for as long as the owner lives (a window's controller
// may be destroyed while its button is still clicked). Nothing when the button is none.
template <class T>
void callOnClick(const Ref<Button>& button, T* owner, void (T::*action)()) {
  if (!button) return;
  button->onClick.addListener([self = Ref<T>(owner), action] {
    if (self) (self.get()->*action)();
  });
}

}  // namespace sl
