#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Reflect.h"

namespace sl {

// A place a designer marks as good cover to shoot from; soldiers' position queries take it as a
// candidate while it is enabled on an active object.
class CoverPoint : public Component {
public:
  static void reflect(Reflect<CoverPoint>&) {}

  void onEnable() override;
  void onDisable() override;
};

}  // namespace sl
