#pragma once
#include <any>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/LoadContext.h"
#include "platform/engine/ObjectTree.h"

namespace sl {

class Engine;

// A scene read, built and prepared but not yet in the world.
struct StagedScene {
  std::string name;
  std::string file;
  Json settings = Json::object();  // the scene file's "settings" object
  ObjectTree tree;
  // What prepare hooks computed off the main thread, by hook name, for their activate step.
  std::map<std::string, std::any> prepared;
};

// A subsystem's part in every scene load: expand runs first, on the file's JSON; prepare runs on the loading thread
// during an asynchronous load (on the main thread otherwise) and may only read the staged scene; activate runs on the
// main thread once the scene's objects are in the world.
struct SceneHook {
  std::string name;
  std::function<void(StagedScene&)> prepare;
  std::function<void(Engine&, StagedScene&)> activate;
  // Rewrites a scene file's JSON before it is built (on the reading thread), for scenes made
  // partly from other content files; the file names the scene in messages.
  std::function<void(Json& scene, const std::string& file)> expand;
};

// An asynchronous scene load: progress runs 0 to 0.9 while the scene is prepared and stays at
// 0.9 while activation is held; it reaches 1 and reports done once the scene is active.
// The simulation sees the thread's work only at the start of a step, and no step starts while
// the thread still works (see SceneManager::settleLoads): however long the load takes, it is
// prepared on the step after the one that started it.
class AsyncSceneLoad {
public:
  // As the simulation sees them: fixed at the start of each step.
  float progress() const { return seenProgress_; }
  bool isDone() const { return done_.load(); }
  bool failed() const { return seenFailed_; }
  // What the thread has done so far, for a screen drawn while the simulation waits for it.
  float liveProgress() const { return progress_.load(); }
  // Shows the live progress on the screen while the simulation waits (main thread, each drawn
  // frame; see SceneManager::showLoadsInFlight).
  void setHeldView(std::function<void(float progress)> view) { heldView_ = std::move(view); }
  bool allowActivation() const { return allowActivation_.load(); }
  void setAllowActivation(bool allow) { allowActivation_.store(allow); }
  const std::string& sceneName() const { return name_; }

private:
  friend class SceneManager;
  std::string name_;
  std::atomic<float> progress_{0.f};
  std::atomic<bool> done_{false};
  std::atomic<bool> failed_{false};
  std::atomic<bool> allowActivation_{true};
  std::atomic<bool> prepared_{false};
  float seenProgress_ = 0.f;
  bool seenFailed_ = false;
  bool seenPrepared_ = false;
  std::function<void(float)> heldView_;
  std::optional<StagedScene> staged_;
  std::thread worker_;
};

class SceneManager {
public:
  explicit SceneManager(Engine& engine) : engine_(engine) {}
  ~SceneManager();

  // Replaces the loaded scene at the end of this frame; the rest of the frame still runs.
  void load(const std::string& name);
  // Starts reading, building and preparing the scene on a worker thread.
  std::shared_ptr<AsyncSceneLoad> loadAsync(const std::string& name);

  const std::string& activeSceneName() const { return activeName_; }
  // Increases with every scene that becomes active.
  uint64_t loadCount() const { return loadCount_; }

  static void addHook(SceneHook hook);
  // Reads and builds a scene without touching the world (validation, the loading thread).
  static StagedScene stage(const std::string& name);
  static void prepare(StagedScene& scene);

  // Builds the world from a scene description in memory (tests): same path as a file load.
  void loadFromJson(const std::string& name, const Json& scene);

  // Called by the engine at the end of every frame.
  void endOfFrame();

  // A background load's thread is still reading or preparing its scene: a window does not step
  // the simulation then, so the step on which play begins never depends on the thread's speed.
  bool loadInFlight() const;
  // Called by the engine at the start of every step: waits for every load in flight to finish
  // its thread's work, then fixes what the step sees of it.
  void settleLoads();
  // Passes each load in flight its live progress (its held view), for a window's frame drawn
  // while the simulation waits.
  void showLoadsInFlight() const;

private:
  void activate(StagedScene scene);

  Engine& engine_;
  std::optional<std::string> pendingLoad_;
  std::vector<std::shared_ptr<AsyncSceneLoad>> asyncLoads_;
  std::string activeName_;
  uint64_t loadCount_ = 0;
};

}  // namespace sl
