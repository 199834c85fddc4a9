/*
 * Shows the values its owner hands it and keeps no state beyond the widgets; the lock image and
 * the button's clickability are both set from the one unlock flag.
 */
#include "menus/LevelButtonHandler.h"

namespace sl {

void LevelButtonHandler::reflect(Reflect<LevelButtonHandler>& r) {
  r.field("txtName", &LevelButtonHandler::txtName)
      .field("levelButtonObj", &LevelButtonHandler::levelButtonObj)
      .field("imgLock", &LevelButtonHandler::imgLock)
      .field("stars", &LevelButtonHandler::stars)
      .field("imgSelected", &LevelButtonHandler::imgSelected);
}

void LevelButtonHandler::onCreate() {
  for (const Ref<GameObject>& marker : stars)
    if (marker) marker->setActive(false);
}

void LevelButtonHandler::SetValues(const std::string& name, bool unlock, int star) {
  if (txtName) txtName->text = name;
  if (imgLock) imgLock->gameObject().setActive(!unlock);
  if (levelButtonObj) levelButtonObj->interactable = unlock;
  // With three markers, 2 shows the first two. The signed comparison makes a negative count hide
  // them all.
  for (size_t i = 0; i < stars.size(); ++i)
    if (stars[i]) stars[i]->setActive(static_cast<int>(i) < star);
}

void LevelButtonHandler::SetSelected(bool selected) {
  if (imgSelected) imgSelected->setActive(selected);
}

}  // namespace sl
