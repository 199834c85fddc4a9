#include "platform/ads/AdPlaceholder.h"

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"

namespace sl {
namespace {

// Rounds up, so 4.2 shows as 5 and 0 appears only when the time is up.
std::string wholeSeconds(float seconds) { return std::to_string(static_cast<int>(std::ceil(std::max(seconds, 0.f)))); }

}  // namespace

void AdPlaceholder::reflect(Reflect<AdPlaceholder>& r) {
  r.field("txtCountdown", &AdPlaceholder::txtCountdown)
      .field("txtClose", &AdPlaceholder::txtClose)
      .field("btnClose", &AdPlaceholder::btnClose)
      .op("Close", &AdPlaceholder::Close);
}

void AdPlaceholder::onCreate() { callOnClick(btnClose, this, &AdPlaceholder::Close); }

void AdPlaceholder::play(float seconds, float skippableAfterSeconds, bool rewarded,
                         std::function<void(ShowResult)> ended) {
  remaining_ = seconds;
  skippableIn_ = skippableAfterSeconds;
  rewarded_ = rewarded;
  ended_ = std::move(ended);
  show();
}

void AdPlaceholder::onUpdate() {
  if (!ended_) return;
  const float step = Time::unscaledDeltaTime();
  remaining_ -= step;
  if (skippableIn_ > 0.f) skippableIn_ -= step;
  if (remaining_ <= 0.f) {
    end(ShowResult::Finished);
    return;
  }
  show();
}

void AdPlaceholder::show() {
  // A rewarded advert can be closed throughout; a video only once its wait has run out.
  const bool closable = rewarded_ || skippableIn_ <= 0.f;
  if (txtCountdown)
    txtCountdown->text =
        rewarded_ ? "Reward in " + wholeSeconds(remaining_) : "Video ends in " + wholeSeconds(remaining_);
  if (btnClose) btnClose->interactable = closable;
  if (txtClose)
    txtClose->text = rewarded_ ? "CLOSE (NO REWARD)" : closable ? "SKIP" : "SKIP IN " + wholeSeconds(skippableIn_);
}

void AdPlaceholder::Close() {
  // Close is also exposed as an op, so the button's state is checked here too.
  if (btnClose && !btnClose->interactable) return;
  end(ShowResult::Skipped);
}

// Taken away with its scene: the advert was not watched to the end.
void AdPlaceholder::onDestroy() { report(ShowResult::Skipped); }

void AdPlaceholder::end(ShowResult result) {
  if (!ended_) return;
  destroy(&gameObject());
  // Reporting now empties ended_, so the later onDestroy cannot add a Skipped.
  report(result);
}

void AdPlaceholder::report(ShowResult result) {
  if (!ended_) return;
  // Moved out and cleared before the call, so a callback that leads back here finds nothing to
  // report.
  std::function<void(ShowResult)> ended = std::move(ended_);
  ended_ = nullptr;
  ended(result);
}

}  // namespace sl
