#include "app/GameRuntime.h"

#include <random>

#include "app/ContentLocator.h"
#include "app/Modules.h"
#include "platform/engine/Content.h"
#include "platform/engine/Random.h"
#include "platform/nav/NavMeshCache.h"
#include "platform/store/DataFolder.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/Prefs.h"

namespace sl {
namespace {

std::uint64_t entropySeed() {
  std::random_device device;
  // One draw fills the high 32 bits, the other the low ones. The cast must precede the shift,
  // since shifting a 32-bit value by 32 is undefined.
  return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

}  // namespace

GameRuntime::GameRuntime(const Settings& settings) {
  Content::setDirectory(ContentLocator::find(settings.contentDir, ContentLocator::executableDir()));
  Random::seed(settings.seed ? *settings.seed : entropySeed());
  // The store checkpoints at each scene load through the hook Prefs::use installs.
  registerModules();
}

GameRuntime::~GameRuntime() {
  if (store_ && Prefs::store() == store_.get()) Prefs::use(nullptr);
  NavMeshCache::setFolder(std::nullopt);
}

bool GameRuntime::openStore(const std::optional<std::filesystem::path>& dataDir) {
  std::optional<std::filesystem::path> folder = DataFolder::resolve(dataDir);
  if (!folder) return false;
  std::unique_ptr<KeyValueStore> opened = KeyValueStore::open(*folder / DataFolder::storeFileName);
  if (!opened) return false;
  if (store_ && Prefs::store() == store_.get()) Prefs::use(nullptr);
  store_ = std::move(opened);
  Prefs::use(store_.get());
  // Baked navigation meshes live beside the store, so every data folder (each test's own)
  // keeps its own.
  NavMeshCache::setFolder(*folder / "navigation");
  return true;
}

}  // namespace sl
