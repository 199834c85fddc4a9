/*
 * Plugs navigation into the engine. The one public function registers the component types, hooks
 * the scene baker's two steps into scene loading, and hands the two local functions to the
 * console, which calls them later.
 */
#include "platform/nav/NavRegistration.h"

#include <mutex>
#include <sstream>

#include "platform/engine/Console.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "platform/nav/CoverPoint.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavLink.h"
#include "platform/nav/NavSceneBaker.h"
#include "platform/nav/NavigationService.h"

namespace sl {
namespace {

void debugNavmesh(ConsoleContext& context, const std::vector<std::string>& args) {
  Console::expectArgs(args, 1, 1);
  context.engine.service<NavigationService>().setDebugDraw(Console::parseBool(args[0], "the debug view"));
}

// Appends one fragment per agent, such as " agent=on-mesh path remaining=3.5 stopped". The leading
// spaces let it follow text already in out.
void describeAgents(GameObject& object, std::string& out) {
  for (NavAgent* agent : object.getComponents<NavAgent>()) {
    std::ostringstream text;
    text << (agent->isOnNavMesh() ? " agent=on-mesh" : " agent=off-mesh");
    if (agent->hasPath()) text << " path remaining=" << agent->remainingDistance();
    if (agent->isStopped()) text << " stopped";
    out += text.str();
  }
}

}  // namespace

void registerNavigation() {
  static std::once_flag once;
  // Callers on other threads wait here until the first is done. If a registration throws, the flag
  // stays unset and the next call runs the whole block again.
  std::call_once(once, [] {
    registerComponent<NavAgent>();
    registerComponent<NavLink>();
    registerComponent<CoverPoint>();
    SceneManager::addHook({"navigation", &NavSceneBaker::prepare, &NavSceneBaker::activate, nullptr});
    Console::addCommand("debug-navmesh", "debug-navmesh true|false", debugNavmesh);
    Console::addDescriber(describeAgents);
  });
}

}  // namespace sl
