#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Reflect.h"
#include "platform/ui/Button.h"

namespace sl {

// The quit confirmation window over the main menu: yes ends the game, no closes the window.
class ExitController : public Component {
public:
  static void reflect(Reflect<ExitController>& r);

  Ref<Button> btnYes;
  Ref<Button> btnNo;

  void onCreate() override;

  void YesClick();
  // Removes only this window; the menu under it stays as it was.
  void NoClick();
};

}  // namespace sl
