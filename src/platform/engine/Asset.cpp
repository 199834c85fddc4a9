/*
 * Holds asset types by name behind a mutex, and turns a ContentError raised while loading an asset
 * into a failure on the context of whoever named it.
 */
#include "platform/engine/Asset.h"

#include <map>
#include <mutex>

#include "platform/engine/Content.h"

namespace sl {
namespace {
struct Registry {
  std::mutex mutex;
  std::map<std::string, const AssetType*> types;
};
Registry& registry() {
  static Registry r;
  return r;
}
}  // namespace

const AssetType* AssetRegistry::find(const std::string& name) {
  std::lock_guard lock(registry().mutex);
  auto it = registry().types.find(name);
  return it == registry().types.end() ? nullptr : it->second;
}

void AssetRegistry::add(const AssetType* type) {
  std::lock_guard lock(registry().mutex);
  // Registering a second type under the same name replaces the first. Only the pointer is stored.
  registry().types[type->name] = type;
}

std::shared_ptr<Asset> loadAssetByName(const std::string& name, LoadContext& context) {
  try {
    return Content::asset(name);
  } catch (const ContentError& error) {
    context.fail("asset \"" + name + "\": " + error.what());
  }
}

}  // namespace sl
