/*
 * Forwards typed gets and sets to whichever store is attached, through one atomic pointer. With
 * none attached, a get falls back to its default and a set logs a warning and drops the value.
 * Attaching also registers a scene-load hook that checkpoints the store.
 */
#include "platform/store/Prefs.h"

#include <atomic>

#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/store/KeyValueStore.h"

namespace sl {
namespace {

std::atomic<KeyValueStore*> current{nullptr};

void lost(const std::string& key) { Log::warning("Persistent store: none attached, " + key + " was not saved"); }

}  // namespace

void Prefs::use(KeyValueStore* store) {
  current = store;
  // Automatic checkpoints are off in the store; a scene load is the pause where one costs nothing.
  SceneManager::addHook({"store checkpoint",
                         {},
                         [](Engine&, StagedScene&) {
                           // Reads the pointer when the hook runs, not when it was registered, so
                           // after a detach the load skips the checkpoint.
                           if (KeyValueStore* s = current) s->checkpoint();
                         },
                         nullptr});
}
KeyValueStore* Prefs::store() { return current; }

int Prefs::getInt(const std::string& key, int missing) {
  // One load into a local, so the null test and the call use the same pointer even if another
  // thread detaches in between.
  KeyValueStore* s = current;
  return s ? s->getInt(key, missing) : missing;
}

float Prefs::getFloat(const std::string& key, float missing) {
  KeyValueStore* s = current;
  return s ? s->getFloat(key, missing) : missing;
}

std::string Prefs::getString(const std::string& key) {
  KeyValueStore* s = current;
  return s ? s->getString(key) : std::string();
}

void Prefs::setInt(const std::string& key, int value) {
  if (KeyValueStore* s = current) s->setInt(key, value);
  else lost(key);
}

void Prefs::setFloat(const std::string& key, float value) {
  if (KeyValueStore* s = current) s->setFloat(key, value);
  else lost(key);
}

void Prefs::setString(const std::string& key, const std::string& value) {
  if (KeyValueStore* s = current) s->setString(key, value);
  else lost(key);
}

}  // namespace sl
