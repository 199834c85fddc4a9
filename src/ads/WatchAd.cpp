/*
 * Turns a button press into a pending reward and a request for a video, and swaps the label for a
 * timed notice when none is ready.
 */
#include "ads/WatchAd.h"

#include "ads/AdmobManager.h"
#include "platform/engine/Time.h"

namespace sl {

void WatchAd::reflect(Reflect<WatchAd>& r) {
  r.field("txtLabel", &WatchAd::txtLabel)
      .field("noticeSeconds", &WatchAd::noticeSeconds)
      .nonNegative()
      .op("WatchADClick", &WatchAd::WatchADClick);
}

void WatchAd::WatchADClick(int coins) {
  AdmobManager::isCash() = true;
  AdmobManager* manager = AdmobManager::Instance();
  manager->RewardAmount(coins);
  // Asked before the show call, which may itself change the answer.
  const bool ready = manager->HasVideo();
  manager->ShowRewardedVideo();
  if (ready || !txtLabel) return;
  // Saved only when no notice is up; otherwise a second press would store the notice as the
  // button's own label.
  if (noticeLeft_ <= 0.f) label_ = txtLabel->text;
  txtLabel->text = noVideoNotice;
  noticeLeft_ = noticeSeconds;
}

void WatchAd::onUpdate() {
  if (noticeLeft_ <= 0.f) return;
  // Real time: the button may sit on a frozen screen.
  noticeLeft_ -= Time::unscaledDeltaTime();
  if (noticeLeft_ <= 0.f && txtLabel) txtLabel->text = label_;
}

}  // namespace sl
