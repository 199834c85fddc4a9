#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameState.h"
#include "platform/engine/Reflect.h"
#include "platform/fps/AimAndBob.h"
#include "platform/fps/PlayerCharacter.h"
#include "platform/fps/PlayerLook.h"
#include "platform/fps/Weapon.h"
#include "platform/render/Camera.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace sl {

// The sniper scope of the weapon it sits on: "Zoom" puts the scope overlay over the screen and
// turns off the weapon camera (the gun model would block the view), the next press or a reload
// takes it away. The slider is the magnification: its value, in vertical degrees, becomes the
// weapon's zoomed field of view every frame, scoped or not, so it can be set before aiming. The
// mouse wheel and a pinch move it while scoped. Only the weapon in hand runs; the scope state
// is shared.
class ScopeHandler : public Component {
public:
  static void reflect(Reflect<ScopeHandler>& r);

  // The slider's value after a reload and whenever the scope closes; a designer range that
  // stops short of it gives the range's nearest end (the widest view it allows).
  static constexpr float kResetValue = 100.f;

  // Whether this weapon has a scope; without it "Zoom" never shows the overlay.
  bool showScope = false;
  // The full-screen overlay, shown and hidden by activating the object.
  Ref<GameObject> scopeImage;
  Ref<Slider> zoomSlider;
  // Shows the magnification ("4.0x": how many times larger than the unzoomed view); optional.
  Ref<Text> txtMagnification;
  // How much one notch of the wheel multiplies the magnification by; a notch up zooms in.
  float zoomPerNotch = 1.15f;
  // The scope's magnification range, as the character card states it: the slider's ends are
  // the fields of view that give these at the player's own field of view. 0 keeps the
  // slider's designer range.
  float magnificationMin = 0.f;
  float magnificationMax = 0.f;

  struct RunState {
    // The most recently created scope, then the one of the weapon last taken in hand; the
    // bullet camera calls it.
    Ref<ScopeHandler> ins;
    // The overlay is on.
    bool toggleZoom = false;
    // toggleZoom as at the latest toggle; what the bullet camera's hide and show go by.
    bool temp = false;
  };
  static Ref<ScopeHandler>& ins() { return gameState<RunState>().ins; }
  static bool& toggleZoom() { return gameState<RunState>().toggleZoom; }
  static bool& temp() { return gameState<RunState>().temp; }

  // A press of "Zoom" on a scoped weapon turns the scope on or off.
  void ZoomFunc();
  // Takes the overlay away for a bullet flight, if the scope was on.
  void HideScope();
  // After a bullet flight: the overlay back if the scope was on, else the plain view.
  void ShowScope();

  // Vertical degrees of the unzoomed view, and the magnification a zoomed field of view gives.
  float normalFieldOfView() const;
  static float magnification(float zoomFieldOfView, float normalFieldOfView);
  // The zoomed field of view (vertical degrees) that gives `magnification`; the inverse of the above.
  static float fieldOfViewFor(float magnification, float normalFieldOfView);

  void onCreate() override;
  void onEnable() override;
  void onStart() override;
  void onUpdate() override;
  void onDisable() override;

private:
  void closeScope();
  void fitSliderToMagnification();
  void followWheel();
  void showMagnification() const;

  Ref<Weapon> weapon_;
  Ref<AimAndBob> aimAndBob_;
  Ref<Camera> weaponCamera_;
  Ref<PlayerLook> look_;
  Ref<PlayerCharacter> player_;
  // The normal field of view the slider's range was fitted to.
  float fittedNormalFieldOfView_ = 0.f;
};

}  // namespace sl
