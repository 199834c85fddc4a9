/*
 * Loads scenes and swaps them into the engine's world. A scene's JSON goes through the expand
 * hooks, is built into a detached tree, goes through the prepare hooks and is then activated. A
 * load by name is only noted and runs at the end of the frame; an asynchronous one does all but
 * the activation on its own thread. That thread reports through atomics, which settleLoads copies
 * into the seen values the simulation reads. endOfFrame activates by the seen values, so a load
 * must be settled before it can become active.
 */
#include "platform/engine/SceneManager.h"

#include "platform/engine/Content.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneBuilder.h"

namespace sl {
namespace {

// One list for the whole process, reached from the main thread and from loading threads, hence the
// mutex.
struct Hooks {
  std::mutex mutex;
  std::vector<SceneHook> list;
};

// Built on first use, so hooks can be added even while other files' static objects are being set
// up.
Hooks& hooks() {
  static Hooks h;
  return h;
}

// Returns a copy, so the lock is not held while hooks run and a hook may itself call addHook.
std::vector<SceneHook> hookList() {
  std::lock_guard lock(hooks().mutex);
  return hooks().list;
}

// A "name" key in the file is accepted but not used; the staged scene takes its name from the
// argument.
StagedScene stageFromJson(const std::string& name, const std::string& file, const Json& scene) {
  StagedScene staged;
  staged.name = name;
  staged.file = file;
  LoadContext context(file);
  if (!scene.is_object()) context.expected("an object with \"objects\"", scene);
  for (auto& [key, value] : scene.items())
    if (key != "objects" && key != "settings" && key != "name") {
      LoadContext::Step step(context, key);
      context.fail("unknown scene key (known: name, settings, objects)");
    }
  if (scene.contains("settings")) {
    LoadContext::Step step(context, "settings");
    if (!scene["settings"].is_object()) context.expected("an object", scene["settings"]);
    staged.settings = scene["settings"];
  }
  SceneBuilder builder(file);
  // A scene without "objects" builds an empty tree. The temporary array lives until build returns,
  // as long as the builder needs its pointers into it.
  builder.build(scene.value("objects", Json::array()), staged.tree, "/objects");
  return staged;
}

// An error that is not a content error, from anywhere in loading the scene `name`.
ContentError unexpected(const std::string& name, const std::exception& error) {
  return ContentError(Content::displayPath("scenes", name), "", error.what());
}

}  // namespace

// Destroying a std::thread that is still joinable ends the program, so each worker is waited for.
SceneManager::~SceneManager() {
  for (auto& load : asyncLoads_)
    if (load->worker_.joinable()) load->worker_.join();
}

// A hook with a known name replaces the old one in its place, so the running order stays the same.
void SceneManager::addHook(SceneHook hook) {
  std::lock_guard lock(hooks().mutex);
  for (auto& existing : hooks().list)
    if (existing.name == hook.name) {
      existing = std::move(hook);
      return;
    }
  hooks().list.push_back(std::move(hook));
}

StagedScene SceneManager::stage(const std::string& name) {
  // A scene loaded again shows the files as they are now, not as this run first read them.
  Content::forgetChangedFiles();
  std::string file = Content::displayPath("scenes", name);
  Json scene = Content::readJson("scenes", name);
  for (auto& hook : hookList())
    if (hook.expand) hook.expand(scene, file);
  return stageFromJson(name, file, scene);
}

void SceneManager::prepare(StagedScene& scene) {
  for (auto& hook : hookList())
    if (hook.prepare) hook.prepare(scene);
}

// Only the last name asked for within a frame is loaded.
void SceneManager::load(const std::string& name) { pendingLoad_ = name; }

std::shared_ptr<AsyncSceneLoad> SceneManager::loadAsync(const std::string& name) {
  auto load = std::make_shared<AsyncSceneLoad>();
  load->name_ = name;
  // The plain pointer stays valid when the caller drops its handle: asyncLoads_ keeps the load
  // until its thread has been joined.
  AsyncSceneLoad* raw = load.get();
  load->worker_ = std::thread([raw] {
    try {
      raw->progress_.store(0.1f);
      StagedScene staged = stage(raw->name_);
      raw->progress_.store(0.5f);
      prepare(staged);
      raw->staged_ = std::move(staged);
      raw->progress_.store(0.9f);
      // Set last, after staged_ is filled: the main thread takes the scene only once it has seen
      // this flag.
      raw->prepared_.store(true);
    } catch (const ContentError& error) {
      Log::warning(std::string("scene load failed: ") + error.what());
      raw->failed_.store(true);
    } catch (const std::exception& error) {
      // Anything else a reader let through: escaping this thread would end the game.
      Log::warning(std::string("scene load failed: ") + unexpected(raw->name_, error).what());
      raw->failed_.store(true);
    }
  });
  asyncLoads_.push_back(load);
  return load;
}

// Activates at once instead of at the end of the frame, and lets errors reach the caller.
void SceneManager::loadFromJson(const std::string& name, const Json& scene) {
  const std::string file = "(scene " + name + ")";
  Json expanded = scene;
  for (auto& hook : hookList())
    if (hook.expand) hook.expand(expanded, file);
  StagedScene staged = stageFromJson(name, file, expanded);
  prepare(staged);
  activate(std::move(staged));
}

void SceneManager::endOfFrame() {
  if (pendingLoad_) {
    std::string name = *pendingLoad_;
    // Cleared before loading, so a failed scene is not tried again each frame and a load asked for
    // during activation is kept for the next frame's end.
    pendingLoad_.reset();
    try {
      StagedScene staged = stage(name);
      prepare(staged);
      activate(std::move(staged));
    } catch (const ContentError& error) {
      // The scene that is running stays: a broken file never leaves the player with nothing.
      Log::warning(std::string("scene load failed: ") + error.what());
    } catch (const std::exception& error) {
      Log::warning(std::string("scene load failed: ") + unexpected(name, error).what());
    }
  }
  // Goes by index and holds its own pointer, because activation runs hooks that may start another
  // load and so grow the list.
  for (size_t i = 0; i < asyncLoads_.size(); ++i) {
    auto load = asyncLoads_[i];
    if (load->seenFailed_ && load->worker_.joinable()) load->worker_.join();
    // Judged by the seen flag: a thread that finishes after the step began waits for the next
    // settleLoads.
    if (!load->seenPrepared_ || !load->allowActivation_.load() || load->done_.load()) continue;
    if (load->worker_.joinable()) load->worker_.join();
    StagedScene staged = std::move(*load->staged_);
    load->staged_.reset();
    activate(std::move(staged));
    load->progress_.store(1.f);
    load->seenProgress_ = 1.f;
    load->done_.store(true);
  }
  // A load leaves the list only with its thread joined; a caller's handle can still be asked for
  // the outcome.
  std::erase_if(asyncLoads_, [](const std::shared_ptr<AsyncSceneLoad>& l) {
    return (l->done_.load() || l->seenFailed_) && !l->worker_.joinable();
  });
}

namespace {

bool threadWorking(const AsyncSceneLoad& load) { return !load.isDone() && load.liveProgress() < 0.9f; }

}  // namespace

bool SceneManager::loadInFlight() const {
  for (const auto& load : asyncLoads_)
    if (!load->prepared_.load() && !load->failed_.load()) return true;
  return false;
}

// For example, a load started in one step is joined at the start of the next, shows 0.9 there and,
// unless held or failed, is activated at that frame's end.
void SceneManager::settleLoads() {
  for (auto& load : asyncLoads_) {
    // The thread ends once it has prepared the scene or failed: joining is the wait.
    if (!load->prepared_.load() && !load->failed_.load() && load->worker_.joinable()) load->worker_.join();
    if (load->done_.load()) continue;
    load->seenProgress_ = load->progress_.load();
    load->seenFailed_ = load->failed_.load();
    load->seenPrepared_ = load->prepared_.load();
  }
}

void SceneManager::showLoadsInFlight() const {
  for (const auto& load : asyncLoads_)
    if (load->heldView_ && threadWorking(*load)) load->heldView_(load->liveProgress());
}

// The old objects go before the new tree is adopted. The tree is moved out by then, so activate
// hooks reach the objects through the engine and take only the name, settings and prepared data
// from the scene. The active name and load count are already the new ones when they run.
void SceneManager::activate(StagedScene scene) {
  engine_.notifySceneActivating(scene.name);
  engine_.unloadSceneObjects();
  engine_.beginScene();
  activeName_ = scene.name;
  ++loadCount_;
  engine_.adopt(std::move(scene.tree));
  for (auto& hook : hookList())
    if (hook.activate) hook.activate(engine_, scene);
  engine_.notifySceneActivated();
}

}  // namespace sl
