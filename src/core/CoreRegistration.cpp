#include "core/CoreRegistration.h"

#include <chrono>
#include <mutex>
#include <thread>

#include "core/GlobalValue.h"
#include "core/Loading.h"
#include "platform/engine/Console.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/UiService.h"

namespace sl {
namespace {

// A fixed-step run makes frames far faster than the loading thread reads and bakes a scene, so
// each frame spent waiting is also given its real duration: the loading screen is seen for as
// many frames as it would be on screen.
void waitScene(ConsoleContext& context, const std::vector<std::string>& args) {
  Console::expectArgs(args, 1, 2);
  const float limit = args.size() > 1 ? Console::parseFloat(args[1], "SECONDS") : 30.f;
  if (limit < 0) throw CommandError("wait-scene takes a limit of 0 or more seconds");
  const auto frameTime = std::chrono::duration<double>(context.stepSeconds);
  double waited = 0;
  while (context.engine.scenes().activeSceneName() != args[0]) {
    if (waited >= limit)
      throw CheckFailure("scene " + args[0] + " within " + (args.size() > 1 ? args[1] : "30") + " s",
                         "scene " + context.engine.scenes().activeSceneName() + " still running");
    std::this_thread::sleep_for(frameTime);
    context.advance(1);
    waited += context.stepSeconds;
  }
}

}  // namespace

void registerCoreComponents() {
  static std::once_flag once;
  std::call_once(once, [] {
    registerComponent<Loading>();
    Console::addCommand("wait-scene", "wait-scene NAME [SECONDS]", waitScene);
    // Every screen starts at the player's text size; the settings slider changes it at once.
    SceneManager::addHook(
        {"text size",
         {},
         [](Engine& engine, StagedScene&) { engine.service<UiService>().setTextScale(GlobalValue::TextSize()); },
         nullptr});
  });
}

}  // namespace sl
