#pragma once
#include <functional>

#include "platform/ads/ShowResult.h"
#include "platform/engine/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace sl {

// The full-screen card a simulated provider shows in place of a real advert, on the template
// content/templates/AdPlaceholder.json: a countdown of the advert's length in real (unscaled)
// time, so it runs on over a frozen game. Watched to the end it reports Finished; closed or
// skipped before then, Skipped. Either way it removes itself and reports once.
class AdPlaceholder : public Component {
public:
  static void reflect(Reflect<AdPlaceholder>& r);

  Ref<Text> txtCountdown;
  Ref<Text> txtClose;
  // Close for a rewarded advert (at any time, forfeiting the reward), skip for a video once it
  // may be skipped.
  Ref<Button> btnClose;

  // `skippableAfterSeconds` < 0: the close button shows at once (a rewarded advert).
  void play(float seconds, float skippableAfterSeconds, bool rewarded, std::function<void(ShowResult)> ended);

  void onCreate() override;
  void onUpdate() override;
  void onDestroy() override;
  void Close();

private:
  void end(ShowResult result);
  void report(ShowResult result);
  void show();

  float remaining_ = 0.f;
  float skippableIn_ = -1.f;
  bool rewarded_ = false;
  std::function<void(ShowResult)> ended_;
};

}  // namespace sl
