#pragma once
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "showcase/WeaponState.h"

namespace sl {

class ClipPlayer;
class Slider;
class Text;

// A viewer for a character carrying many weapon models and clips: a slider picks the clip, the
// clip player on this object plays it, and only the models of the clip's weapon style (named by
// the start of the clip's name) stay visible.
class TestAnimations : public Component {
public:
  static void reflect(Reflect<TestAnimations>& r);

  static constexpr int kStyleCount = 9;
  static constexpr int kUnarmed = 8;

  // By style index: 1H, 2H, Bow, Dual, Pistol, Rifle, Spear, SS, UN.
  std::vector<WeaponState> weapons;
  int weaponIndex = kUnarmed;
  int currentAnimIndex = 0;
  int totalAnimations = 0;
  std::vector<std::string> animationNames;

  // The bench's screen: a pixel-exact canvas under this object, made before the first frame.
  Ref<Slider> animationSlider;
  Ref<Text> txtAnimation;
  Ref<Text> txtHelp;

  void onStart() override;
  // The pass over the slider and the labels.
  void onUpdate() override;

  // Shows the models of the current clip's style and hides every other.
  void ChangeWeaponState();

private:
  void collectWeapons();
  void buildScreen();

  Ref<ClipPlayer> clipPlayer_;
};

}  // namespace sl
