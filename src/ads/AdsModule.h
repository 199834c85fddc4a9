#pragma once

namespace sl {

// Makes AdmobManager and WatchAd loadable by name (with the advert settings and the simulated
// providers' console commands beneath them), and shows a manager's pending reward in
// `print PATH`. Once per run; later calls do nothing.
void registerAdsModule();

}  // namespace sl
