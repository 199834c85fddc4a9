#pragma once
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Reflect.h"
#include "platform/ui/Text.h"

namespace sl {

class RunStats;

// The run's numbers on a result window: its time, shots, hit rate and head shots, as the
// player's RunStats counted them (the same counts the campaign report prints). Filled once,
// before the window's first frame; with no stats in the scene the labels keep their text. The
// difficulty the level was played at shows beside them.
class RunSummary : public Component {
public:
  static void reflect(Reflect<RunSummary>& r) {
    r.field("txtRunTime", &RunSummary::txtRunTime)
        .field("txtShots", &RunSummary::txtShots)
        .field("txtHitRate", &RunSummary::txtHitRate)
        .field("txtHeadShots", &RunSummary::txtHeadShots)
        .field("txtDifficulty", &RunSummary::txtDifficulty);
  }

  Ref<Text> txtRunTime;
  Ref<Text> txtShots;
  Ref<Text> txtHitRate;
  Ref<Text> txtHeadShots;
  Ref<Text> txtDifficulty;

  // Minutes and seconds, "m:ss" (whole seconds, rounded down).
  static std::string clockText(float seconds);
  void show(const RunStats& stats);

  void onStart() override;
};

}  // namespace sl
