#pragma once
#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace sl {

class Text;

// A frame counter in the text label on its own object: the frames of each interval, red below
// 30, yellow from 30 to 50, green above. Starting it lifts the frame-rate cap.
class FPS : public Component {
public:
  static void reflect(Reflect<FPS>& r);

  // Seconds between label updates, counted unscaled: a frozen game still draws frames.
  float UpdateInterval = 1.f;
  Ref<Text> text;
  // Frames since the last update.
  int frames = 0;

  void onStart() override;
  void onUpdate() override;

  // Shows the frames counted since the last update and starts counting again.
  void UpdateFPS();

private:
  Routine RepeatUpdates();

  std::uint64_t shownBefore_ = 0;
  bool counting_ = false;
};

}  // namespace sl
