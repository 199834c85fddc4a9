/*
 * Advances the engine's clock by one frame and gives static read access to it. Times add up as
 * doubles and are narrowed to float only when read, so the rounding of a read never builds up.
 */
#include "platform/engine/Time.h"

#include <algorithm>

#include "platform/engine/Engine.h"

namespace sl {

void Clock::advance(double unscaledDelta) {
  ++frameCount;
  unscaledDeltaTime = unscaledDelta;
  unscaledTime += unscaledDelta;
  // A scale set during a frame counts from the next advance: at 0.5, a step of 0.02 s moves scaled
  // time by 0.01 s.
  deltaTime = unscaledDelta * timeScale;
  time += deltaTime;
  // A short exponential average: steadier than one frame's delta for camera smoothing.
  smoothDeltaTime = frameCount == 1 ? deltaTime : smoothDeltaTime + (deltaTime - smoothDeltaTime) * 0.2;
}

namespace {
Clock& clock() { return Engine::current().clock(); }
}  // namespace

float Time::time() { return static_cast<float>(clock().time); }
float Time::deltaTime() { return static_cast<float>(clock().deltaTime); }
float Time::unscaledTime() { return static_cast<float>(clock().unscaledTime); }
float Time::unscaledDeltaTime() { return static_cast<float>(clock().unscaledDeltaTime); }
float Time::smoothDeltaTime() { return static_cast<float>(clock().smoothDeltaTime); }
float Time::timeSinceLevelLoad() { return static_cast<float>(clock().time - clock().sceneLoadTime); }
uint64_t Time::frameCount() { return clock().frameCount; }
uint64_t Time::framesShown() { return clock().framesShown; }
float Time::timeScale() { return clock().timeScale; }
void Time::setTimeScale(float scale) { clock().timeScale = std::max(0.f, scale); }

}  // namespace sl
