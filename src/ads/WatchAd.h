#pragma once
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Reflect.h"
#include "platform/ui/Text.h"

namespace sl {

// On a watch-ad button: a press marks a reward of that many coins pending and asks the ad
// manager for a video. The designer binds WatchADClick to the button with the amount. When no
// video is ready the button's label says so for a moment, so the press is not met by silence.
class WatchAd : public Component {
public:
  static void reflect(Reflect<WatchAd>& r);

  // The button's own label; none: the press gives no notice.
  Ref<Text> txtLabel;
  // Real seconds the notice stays.
  float noticeSeconds = 2.5f;
  static constexpr const char* noVideoNotice = "No video available right now";

  void WatchADClick(int coins);
  void onUpdate() override;

private:
  std::string label_;
  float noticeLeft_ = 0.f;
};

}  // namespace sl
