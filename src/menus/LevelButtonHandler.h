#pragma once
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Reflect.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace sl {

// One level's button on the level selection screen: its name, picture, lock and stars.
class LevelButtonHandler : public Component {
public:
  static void reflect(Reflect<LevelButtonHandler>& r);

  Ref<Text> txtName;
  // The clickable face; its image shows the level's picture.
  Ref<Button> levelButtonObj;
  Ref<UiImage> imgLock;
  // Star markers in display order.
  std::vector<Ref<GameObject>> stars;
  // Shown while this is the level chosen.
  Ref<GameObject> imgSelected;

  // Hides every star, so that only SetValues decides which show.
  void onCreate() override;

  // A locked level shows its lock and ignores clicks. The first `star` markers show; a count
  // above the markers shows them all.
  void SetValues(const std::string& name, bool unlock, int star);
  void SetSelected(bool selected);
};

}  // namespace sl
