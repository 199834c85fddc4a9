#pragma once
#include <cstdint>

namespace sl {

// The engine's clocks. Scaled time stops while the time scale is 0; unscaled time does not.
struct Clock {
  double time = 0.0;
  double unscaledTime = 0.0;
  double deltaTime = 0.0;
  double unscaledDeltaTime = 0.0;
  double smoothDeltaTime = 0.0;
  double sceneLoadTime = 0.0;
  uint64_t frameCount = 0;
  // Pictures shown: one a step headless; in a window, one per frame drawn (frames and steps
  // part ways once the simulation runs at a fixed step).
  uint64_t framesShown = 0;
  float timeScale = 1.f;

  // Starts a new frame that lasted `unscaledDelta` real (or fixed-step) seconds.
  void advance(double unscaledDelta);
};

// Static access to the running engine's clock, as game code reads it.
class Time {
public:
  static float time();
  static float deltaTime();
  static float unscaledTime();
  static float unscaledDeltaTime();
  static float smoothDeltaTime();
  static float timeSinceLevelLoad();
  static uint64_t frameCount();
  static uint64_t framesShown();
  static float timeScale();
  // Negative scales are refused (clamped to 0): time never runs backwards.
  static void setTimeScale(float scale);
};

}  // namespace sl
