/*
 * Times frames by the gap between endFrame calls and averages the latest ones from a ring buffer.
 */
#include "platform/render/FrameStats.h"
#include "platform/math/Slot.h"

namespace sl {

void FrameStats::endFrame(int drawCalls) {
  const Clock::time_point now = Clock::now();
  // The first call has no earlier one to measure from, so it only sets last_.
  if (frames_ > 0) {
    frameMs_ = std::chrono::duration<float, std::milli>(now - last_).count();
    history_[slot(next_)] = frameMs_;
    next_ = (next_ + 1) % kWindow;
    if (filled_ < kWindow) ++filled_;
  }
  last_ = now;
  drawCalls_ = drawCalls;
  ++frames_;
}

float FrameStats::averageMs() const {
  if (filled_ == 0) return 0;
  float sum = 0;
  for (int i = 0; i < filled_; ++i) sum += history_[slot(i)];
  return sum / float(filled_);
}

}  // namespace sl
