#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Reflect.h"
#include "platform/render/MeshRenderer.h"

namespace sl {

// A soldier's shot drawn as a streak that fades out and goes. It counts unscaled time, so a
// frozen game (a pause, a bullet flight) does not leave it hanging over the view.
class Tracer : public Component {
public:
  // No tracer lasts longer than this, seconds.
  static constexpr float kMaxSeconds = 0.2f;

  static void reflect(Reflect<Tracer>& r);

  // How long it shows, seconds, at most kMaxSeconds.
  float seconds = 0.06f;
  // Unscaled seconds since it was made.
  float age = 0.f;

  void onUpdate() override;

private:
  Ref<MeshRenderer> renderer_;
  float startAlpha_ = -1.f;
};

}  // namespace sl
