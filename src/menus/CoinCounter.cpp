/*
 * Compares the coin total with the last one seen on each update and, when it has grown, starts two
 * timers: one fades a swell and flash of the label, the other counts the figure up. The starting
 * total is taken in onCreate and the label's resting look in onStart, before either is changed.
 */
#include "menus/CoinCounter.h"

#include <cmath>

#include <glm/common.hpp>

#include "core/GlobalValue.h"
#include "platform/engine/Time.h"

namespace sl {

void CoinCounter::reflect(Reflect<CoinCounter>& r) {
  r.field("txtCoins", &CoinCounter::txtCoins)
      .field("pulseSeconds", &CoinCounter::pulseSeconds)
      .nonNegative()
      .field("flashColor", &CoinCounter::flashColor)
      .field("rollSeconds", &CoinCounter::rollSeconds)
      .nonNegative();
}

void CoinCounter::onCreate() { seen_ = GlobalValue::TotalCoins(); }

void CoinCounter::onStart() {
  if (!txtCoins) return;
  fontSize_ = txtCoins->fontSize;
  color_ = txtCoins->color;
}

void CoinCounter::onUpdate() {
  if (!txtCoins) return;
  const int total = GlobalValue::TotalCoins();
  if (total > seen_) {
    pulseLeft_ = pulseSeconds;
    // A payment during a roll rolls on from the figure shown.
    rollFrom_ = rollLeft_ > 0.f ? shown_ : seen_;
    rollLeft_ = rollSeconds;
  } else if (total < seen_) {
    rollLeft_ = 0.f;  // coins spent: no count-down, the screen's figure stands
  }
  seen_ = total;
  // Real time: coins also arrive on frozen screens.
  const float dt = Time::unscaledDeltaTime();
  // With rollSeconds 0 this block is not entered, so the division by it is never reached.
  if (rollLeft_ > 0.f) {
    rollLeft_ = std::max(rollLeft_ - dt, 0.f);
    const float done = 1.f - rollLeft_ / rollSeconds;
    // From 100 to 150 with a quarter of the time left, done is 0.75 and 37.5 rounds to 38, showing
    // 138; at the end done is 1 and the total itself shows.
    shown_ = rollFrom_ + static_cast<int>(std::lround(float(total - rollFrom_) * done));
    txtCoins->text = std::to_string(shown_);
  }
  if (pulseLeft_ <= 0.f) return;
  pulseLeft_ = std::max(pulseLeft_ - dt, 0.f);
  const float t = pulseSeconds > 0.f ? pulseLeft_ / pulseSeconds : 0.f;
  // Halfway through, t is 0.5 and the size 1.175 times the resting one; the last step has t = 0,
  // which restores size and colour.
  txtCoins->fontSize = fontSize_ * (1.f + 0.35f * t);
  txtCoins->color = glm::mix(color_, flashColor, t);
}

}  // namespace sl
