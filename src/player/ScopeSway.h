#pragma once
#include "platform/audio/AudioClipCodec.h"
#include "platform/engine/Component.h"
#include "platform/engine/Reflect.h"
#include "platform/fps/BodyMovement.h"
#include "platform/fps/PlayerBody.h"
#include "platform/fps/PlayerCharacter.h"
#include "platform/fps/PlayerLook.h"
#include "platform/ui/UiImage.h"

namespace sl {

// The slow drift of a rifle held to the eye, put on the view while the scope is up, and the held
// breath ("Steady") that stills it for a few seconds. The drift grows with the magnification,
// after a sprint and after a hit, and shrinks crouched and prone. A breath held to its end
// leaves the drift stronger until the breath has recovered.
class ScopeSway : public Component {
public:
  static void reflect(Reflect<ScopeSway>& r);

  Ref<PlayerLook> look;
  Ref<PlayerCharacter> player;
  Ref<BodyMovement> body;
  Ref<PlayerBody> playerBody;
  // Filled by the breath left (a bar on the scope's overlay, shown with it).
  Ref<UiImage> imgBreath;

  // Degrees of drift at 1x, standing and rested. [Limit: >= 0]
  float swayDegrees = 0.12f;
  // The drift's growth per unit of magnification above 1x.
  float magnificationGain = 0.12f;
  // Cycles per second of the drift's two axes (an uneven pair traces a slow figure of eight).
  float swayFrequencyX = 0.23f;
  float swayFrequencyY = 0.37f;
  float crouchFactor = 0.6f;
  float proneFactor = 0.35f;
  // Extra drift just after a sprint or a hit, fading over the seconds given.
  float sprintBoost = 1.5f;
  float sprintRecoverSeconds = 3.f;
  float hitBoost = 1.2f;
  float hitRecoverSeconds = 2.f;
  // Seconds a full breath can be held, and seconds it takes to recover from empty. [Limit: > 0]
  float breathHoldSeconds = 4.f;
  float breathRecoverSeconds = 4.f;
  // The drift while the breath is held, and after a breath held to its end until it recovers.
  float heldFactor = 0.06f;
  float exhaustedFactor = 1.8f;
  // Heard as the breath is taken and as it is let out.
  ClipPtr breathInSound;
  ClipPtr breathOutSound;
  // Per second: how fast the drift follows its wanted size.
  float easeRate = 5.f;

  // 1 a full breath, 0 spent.
  float breath = 1.f;
  bool holdingBreath = false;
  // Held to its end; stays set until the breath is full again.
  bool exhausted = false;
  // Degrees of drift now (eased), and what it would be from this frame's state.
  float amplitude = 0.f;

  // The drift's wanted size, degrees, for a scope at `magnification` and this frame's stance,
  // exertion and breath; 0 with the scope down.
  float wantedAmplitude(float magnification) const;

  void onStart() override;
  void onUpdate() override;

private:
  bool scoped() const;
  float magnificationNow() const;
  void updateBreath(bool wantsToHold, float dt);
  void breathe(const ClipPtr& clip) const;

  float lastSprintTime_ = -1000.f;
  float phase_ = 0.f;
};

}  // namespace sl
