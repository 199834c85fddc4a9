#pragma once
#include <memory>
#include <string>

#include "platform/engine/ComponentType.h"
#include "platform/engine/FieldCodec.h"
#include "platform/engine/Object.h"

namespace sl {

// A designer-authored data asset (content/assets/NAME.json): loaded once per run and shared by
// every scene that references it. Changes made in memory last for the run and are never saved.
class Asset : public Object {
public:
  ~Asset() override = default;
  const std::string& assetName() const { return assetName_; }
  // After the file's fields are read: fills what the asset derives from other content files.
  // Throws ContentError for what it cannot use.
  virtual void afterLoad(LoadContext&) {}

private:
  friend class Content;
  std::string assetName_;
};

struct AssetType {
  std::string name;
  std::function<std::shared_ptr<Asset>()> create;
  const TypeInfo* info = nullptr;
  void* (*self)(Asset*) = nullptr;
};

class AssetRegistry {
public:
  static const AssetType* find(const std::string& name);
  static void add(const AssetType* type);
};

template <class T>
const AssetType& assetType() {
  static const AssetType type = [] {
    AssetType t;
    t.name = detail::demangle(typeid(T).name());
    t.create = [] { return std::shared_ptr<Asset>(std::make_shared<T>()); };
    t.info = &typeInfoOf<T>();
    t.self = [](Asset* a) -> void* { return static_cast<T*>(a); };
    return t;
  }();
  return type;
}

template <class T>
void registerAsset() {
  AssetRegistry::add(&assetType<T>());
}

std::shared_ptr<Asset> loadAssetByName(const std::string& name, LoadContext& context);

// Asset fields are written as the asset's name ("LevelList" for content/assets/LevelList.json).
template <class T>
struct FieldCodec<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<Asset, T>>> {
  static void read(const Json& j, std::shared_ptr<T>& v, LoadContext& c) {
    if (j.is_null()) {
      v.reset();
      return;
    }
    if (!j.is_string()) c.expected("an asset name", j);
    auto asset = std::dynamic_pointer_cast<T>(loadAssetByName(j.get<std::string>(), c));
    if (!asset) c.fail("asset \"" + j.get<std::string>() + "\" is not a " + assetType<T>().name);
    v = std::move(asset);
  }
  static Json write(const std::shared_ptr<T>& v) { return v ? Json(v->assetName()) : Json(); }
};

}  // namespace sl
