/*
 * Loads controllers and clip sets on first request and hands out the same shared instance
 * afterwards. Both getters go through loadCached, which looks up, reads and inserts under one
 * mutex, with a separate map for each type. validate picks the type from the document and then
 * takes the same path.
 */
#include "platform/anim/AnimationLibrary.h"

#include <map>
#include <mutex>

#include "platform/engine/Content.h"

namespace sl {
namespace {

struct Cache {
  std::mutex mutex;
  // Keyed by the full path, so pointing the content folder elsewhere never serves stale files.
  std::map<std::string, std::shared_ptr<const AnimatorController>> controllers;
  std::map<std::string, std::shared_ptr<const ClipSet>> clipSets;
};

Cache& cache() {
  static Cache c;
  return c;
}

std::string cacheKey(const std::string& name) {
  return (Content::directory() / AnimationLibrary::kFolder / name).string();
}

template <class T, class Map>
std::shared_ptr<const T> loadCached(Map& map, const std::string& name) {
  // Held through the parse, so two threads asking for one name load it once. The mutex is not
  // recursive: T::fromJson must not call back into this library.
  std::lock_guard lock(cache().mutex);
  std::string key = cacheKey(name);
  if (auto it = map.find(key); it != map.end()) return it->second;
  Json document = Content::readJson(AnimationLibrary::kFolder, name);
  auto loaded =
      std::make_shared<const T>(T::fromJson(document, Content::displayPath(AnimationLibrary::kFolder, name), name));
  // Reached only after a successful parse, so a failed load leaves no entry and the next call
  // tries again.
  map[key] = loaded;
  return loaded;
}

}  // namespace

std::shared_ptr<const AnimatorController> AnimationLibrary::controller(const std::string& name) {
  return loadCached<AnimatorController>(cache().controllers, name);
}

std::shared_ptr<const ClipSet> AnimationLibrary::clipSet(const std::string& name) {
  return loadCached<ClipSet>(cache().clipSets, name);
}

void AnimationLibrary::validate(const std::string& name) {
  Json document = Content::readJson(kFolder, name);
  if (document.is_object() && document.contains("clips")) clipSet(name);
  else controller(name);
}

void AnimationLibrary::clear() {
  // Holders of a shared_ptr keep their instance; only later requests read the file again.
  std::lock_guard lock(cache().mutex);
  cache().controllers.clear();
  cache().clipSets.clear();
}

}  // namespace sl
