#include "menus/CoinCounter.h"

#include <glm/common.hpp>

#include "core/GlobalValue.h"
#include "platform/engine/Time.h"

namespace sl {

void CoinCounter::reflect(Reflect<CoinCounter>& r) {
  r.field("txtCoins", &CoinCounter::txtCoins)
      .field("pulseSeconds", &CoinCounter::pulseSeconds)
      .field("flashColor", &CoinCounter::flashColor);
}

void CoinCounter::onStart() {
  seen_ = GlobalValue::TotalCoins();
  if (!txtCoins) return;
  fontSize_ = txtCoins->fontSize;
  color_ = txtCoins->color;
}

void CoinCounter::onUpdate() {
  if (!txtCoins) return;
  const int total = GlobalValue::TotalCoins();
  if (total > seen_) pulseLeft_ = pulseSeconds;
  seen_ = total;
  if (pulseLeft_ <= 0.f) return;
  // Real time: coins also arrive on frozen screens.
  pulseLeft_ = std::max(pulseLeft_ - Time::unscaledDeltaTime(), 0.f);
  const float t = pulseSeconds > 0.f ? pulseLeft_ / pulseSeconds : 0.f;
  txtCoins->fontSize = fontSize_ * (1.f + 0.35f * t);
  txtCoins->color = glm::mix(color_, flashColor, t);
}

}  // namespace sl
