/*
 * Makes the soldier component and the voice lines asset known to the engine, and adds a console
 * command for the debug view and a describer that reports a soldier's state.
 */
#include "npc/NpcRegistration.h"

#include <mutex>
#include <sstream>

#include "npc/AI.h"
#include "npc/VoiceLines.h"
#include "platform/engine/Console.h"

namespace sl {
namespace {

// The argument count is checked before args[0] is read. The switch is shared by all soldiers.
void debugAi(ConsoleContext&, const std::vector<std::string>& args) {
  Console::expectArgs(args, 1, 1);
  AI::debugView() = Console::parseBool(args[0], "the soldiers' debug view");
}

// Appends to the text it is given and leaves it untouched for an object without an AI. Without a
// chosen point, "Stranded" means the search failed and "none" that there is no result.
void describeSoldier(GameObject& object, std::string& out) {
  const AI* ai = object.getComponent<AI>();
  if (!ai) return;
  std::ostringstream text;
  text << " state=" << ai->stateName() << " target=" << (ai->target ? ai->target->name() : "none")
       << " targetVisible=" << (ai->seesTarget() ? "true" : "false")
       << " heardPlayer=" << (ai->heardPlayer ? "true" : "false") << " timeout=" << ai->alertUntil();
  const FiringPosition& position = ai->firingPosition();
  if (const auto& chosen = position.chosen())
    text << " position=" << chosen->x << ',' << chosen->y << ',' << chosen->z << " score=" << position.score()
         << " covered=" << (position.covered() ? "true" : "false");
  else text << " position=" << (position.stranded() ? "Stranded" : "none");
  out += text.str();
}

}  // namespace

void registerNpcComponents() {
  // Repeated calls, even from several threads, register everything just once.
  static std::once_flag once;
  std::call_once(once, [] {
    registerComponent<AI>();
    registerAsset<VoiceLines>();
    Console::addCommand("debug-ai", "debug-ai true|false", debugAi);
    Console::addDescriber(describeSoldier);
  });
}

}  // namespace sl
