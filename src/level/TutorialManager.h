#pragma once
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameState.h"
#include "platform/ui/Text.h"

namespace sl {

// A short tutorial: instruction messages shown one per press of its next button, each typed
// into a label letter by letter, while the touch controls are hidden. How far it got lasts for
// the run, so entering the scene again continues after the last message shown; once finished or
// skipped (stored as "TutorialDone") it never shows again.
class TutorialManager : public Component {
public:
  struct Dialogue {
    static void reflect(Reflect<Dialogue>& r) {
      r.field("msg", &Dialogue::msg).field("desktopMsg", &Dialogue::desktopMsg);
    }
    // Spoken to a touch screen.
    std::string msg;
    // The same for keys and mouse; empty: msg serves both.
    std::string desktopMsg;
    // The wording for the input the player is using now.
    const std::string& forInput() const;
  };
  struct Tutorial {
    static void reflect(Reflect<Tutorial>& r) { r.field("name", &Tutorial::name).field("obj", &Tutorial::obj); }
    std::string name;  // for the designer
    Ref<GameObject> obj;
  };

  static void reflect(Reflect<TutorialManager>& r);

  std::vector<Dialogue> dialogues;
  // The tutorial's own objects, hidden by ControlsHandler.
  std::vector<Tutorial> tutorials;
  Ref<Text> txtMsg;
  Ref<GameObject> winControls;
  // The next message to show; never reset during a run, and it counts on past the end.
  struct RunState {
    int currIndex = 0;
  };
  static int& currIndex() { return gameState<RunState>().currIndex; }

  void onStart() override;

  // Types the next message, if any is left; while one is still being typed, shows it whole
  // instead (the next press moves on).
  void OnButtonClick();
  // Types val into txtMsg at 20 characters per second of game time.
  Routine ActiveInstructionText(std::string val);
  void ControlsHandler();

private:
  RoutineHandle typing_;
  std::string typingMessage_;
};

}  // namespace sl
