#pragma once
#include <glm/vec4.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Reflect.h"
#include "platform/ui/Text.h"

namespace sl {

// Beside a coin label: when the coin total grows (a mission paid, a video watched) the label
// swells and flashes for a moment, so the payment is seen. With a roll time it also counts up
// from the old total to the new one; without, it leaves the label's text to its screen (a menu
// must show a payment within a frame).
class CoinCounter : public Component {
public:
  static void reflect(Reflect<CoinCounter>& r);

  Ref<Text> txtCoins;
  // Real seconds the pulse lasts.
  float pulseSeconds = 0.6f;
  glm::vec4 flashColor{1.f, 1.f, 1.f, 1.f};
  // Real seconds the count-up takes; 0: no count-up.
  float rollSeconds = 0.f;

  // The total before anything its window pays when it starts.
  void onCreate() override;
  void onStart() override;
  void onUpdate() override;

private:
  int seen_ = 0;
  int rollFrom_ = 0;
  int shown_ = 0;
  float pulseLeft_ = 0.f;
  float rollLeft_ = 0.f;
  float fontSize_ = 0.f;
  glm::vec4 color_{1.f};
};

}  // namespace sl
