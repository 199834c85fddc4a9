#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Reflect.h"

namespace sl {

// HUD pieces that give way to the scope: while it is up they are hidden, and one shown meanwhile
// (a new wave's title) waits; when the scope is lowered each comes back as it was left.
class ScopedHud : public Component {
public:
  static void reflect(Reflect<ScopedHud>& r);

  std::vector<Ref<GameObject>> hiddenUnderScope;

  void onLateUpdate() override;
  void onDisable() override;

private:
  void restore();

  // The pieces this hid, to be shown again.
  std::vector<Ref<GameObject>> hidden_;
};

}  // namespace sl
