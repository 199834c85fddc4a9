#pragma once
#include "level/TutorialManager.h"

namespace sl {

// Ends the tutorial and gives the player the controls back: once nothing is left to show (the
// next button was pressed after the last message, or the tutorial was finished on an earlier
// visit), or when the player skips it. It hides the tutorial's objects and shows the manager's
// controls panel again.
class TutorialEnd : public Component {
public:
  static void reflect(Reflect<TutorialEnd>& r);

  Ref<TutorialManager> manager;

  void onUpdate() override;

  // Skip: the rest of the messages count as shown for this run, then the tutorial ends.
  void Finish();
};

}  // namespace sl
