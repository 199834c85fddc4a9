#pragma once
#include <array>
#include <chrono>

namespace sl {

// Milliseconds per frame and draw calls, for the development overlay.
class FrameStats {
public:
  // Called once per presented frame with that frame's draw calls; the time is measured between
  // successive calls.
  void endFrame(int drawCalls);

  // The last frame's time; 0 until two frames have ended.
  float frameMs() const { return frameMs_; }
  // Mean over the last kWindow frames.
  float averageMs() const;
  int drawCalls() const { return drawCalls_; }
  long frames() const { return frames_; }

  static constexpr int kWindow = 60;

private:
  using Clock = std::chrono::steady_clock;
  Clock::time_point last_{};
  std::array<float, kWindow> history_{};
  int filled_ = 0;
  int next_ = 0;
  float frameMs_ = 0;
  int drawCalls_ = 0;
  long frames_ = 0;
};

}  // namespace sl
