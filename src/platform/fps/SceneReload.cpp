#include "platform/fps/SceneReload.h"

#include <cmath>
#include <optional>

#include "platform/engine/Console.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/fps/PlayerCharacter.h"
#include "platform/fps/PlayerLook.h"
#include "platform/physics/CharacterMover.h"
#include "platform/render/Camera.h"

namespace sl {
namespace {

// Where the player stood and looked, so that a designer's view survives the reload.
struct View {
  glm::vec3 position;
  glm::vec3 forward;
};

constexpr float kPlayerWaitSeconds = 3.f;

bool playerActive(Engine& engine) {
  const PlayerCharacter* player = engine.findObjectOfType<PlayerCharacter>();
  return player && player->gameObject().activeInHierarchy();
}

std::optional<View> currentView(Engine& engine) {
  const Camera* camera = Camera::main();
  if (!playerActive(engine) || !camera) return std::nullopt;
  return View{engine.findObjectOfType<PlayerCharacter>()->transform().position(), camera->transform().forward()};
}

void restoreView(Engine& engine, const View& view) {
  PlayerCharacter* player = engine.findObjectOfType<PlayerCharacter>();
  player->transform().setPosition(view.position);
  if (auto* mover = player->getComponent<CharacterMover>()) mover->resetMotion();
  if (PlayerLook* look = engine.findObjectOfType<PlayerLook>())
    for (int pass = 0; pass < 4; ++pass) look->turnTo(view.forward);
}

void reload(ConsoleContext& context, const std::vector<std::string>& args) {
  Console::expectArgs(args, 0, 0);
  Engine& engine = context.engine;
  const std::string name = engine.scenes().activeSceneName();
  if (name.empty()) throw CheckFailure("a running scene to reload", "none");
  const std::optional<View> view = currentView(engine);
  const uint64_t before = engine.scenes().loadCount();
  engine.scenes().load(name);
  context.advance(1);
  // A broken file keeps the running scene; the log names what is wrong with it.
  if (engine.scenes().loadCount() == before || engine.scenes().activeSceneName() != name)
    throw CheckFailure("scene " + name + " reloaded", "the running scene kept");
  if (view) {
    // The level puts its player at the start once it begins, a moment after the load: the view
    // goes back after that, or not at all when the level waits for a press first.
    const int waitFrames = static_cast<int>(std::ceil(kPlayerWaitSeconds / context.stepSeconds));
    for (int i = 0; i < waitFrames && !playerActive(engine); ++i) context.advance(1);
    if (playerActive(engine)) {
      context.advance(1);
      restoreView(engine, *view);
    }
  }
  Log::info("Reloaded " + name);
}

}  // namespace

void addSceneReloadCommand() { Console::addCommand("reload", "reload", reload); }

}  // namespace sl
