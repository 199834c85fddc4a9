/*
 * Keeps the rig as a parsed JSON tree that tests edit in place before text() turns it into a scene
 * string. The edits find their object through one recursive search by id, so an unknown id throws
 * in each of them.
 */
#include "testing/PlayerRigScene.h"

#include <stdexcept>

namespace sl::testing {
namespace {

// Depth-first, an object before its children, so of two equal ids the first in document order
// wins. The pointer leads into the tree itself.
Json* findById(Json& objects, const std::string& id) {
  for (Json& object : objects) {
    if (object.value("id", "") == id) return &object;
    if (object.contains("children"))
      if (Json* found = findById(object["children"], id)) return found;
  }
  return nullptr;
}

}  // namespace

PlayerRigScene::PlayerRigScene()
    : objects_(Json::parse(R"([
  {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [60, 1, 60]}]},
  {"id": "player", "name": "player", "components": [
    {"type": "CapsuleCollider", "radius": 0.3, "height": 1.8, "center": [0, 0.9, 0]},
    {"type": "CharacterMover"},
    {"type": "PlayerControls"},
    {"type": "PlayerCharacter", "viewObject": "mainCam", "weaponHolder": "weaponObj"},
    {"type": "BodyMovement", "look": "rig"},
    {"type": "AimAndBob", "weaponPivot": "weaponPivot", "look": "rig"},
    {"type": "PlayerRelocation"}]},
  {"id": "rig", "name": "rig", "components": [{"type": "PlayerLook"}, {"type": "CameraAnimation", "body": "player"}],
   "children": [
     {"id": "mainCam", "name": "mainCam", "tag": "MainCamera", "components": [{"type": "Camera", "fieldOfView": 60}]},
     {"id": "weaponPivot", "name": "weaponPivot", "children": [
       {"id": "weaponObj", "name": "weaponObj", "components": [{"type": "GunSway", "look": "rig", "body": "player"}]}]}
   ]}
])")) {
  // The floor is found by name, as scenes name it; give it an id too so tests amend it alike.
  objects_[0]["id"] = "Floor";
}

Json& PlayerRigScene::object(const std::string& id) {
  if (Json* found = findById(objects_, id)) return *found;
  throw std::runtime_error("the player rig has no object " + id);
}

Json& PlayerRigScene::component(const std::string& id, const std::string& type) {
  Json& components = object(id)["components"];
  for (Json& component : components)
    if (component["type"] == type) return component;
  // Growing the array may move its elements, so references taken earlier to this object's other
  // components must not be used afterwards.
  components.push_back({{"type", type}});
  return components.back();
}

void PlayerRigScene::removeComponent(const std::string& id, const std::string& type) {
  Json& components = object(id)["components"];
  for (auto it = components.begin(); it != components.end(); ++it)
    if ((*it)["type"] == type) {
      // Erasing invalidates the iterator, so the loop ends here: only the first match goes, and a
      // type that is not there is no error.
      components.erase(it);
      return;
    }
}

void PlayerRigScene::addChild(const std::string& id, Json child) { object(id)["children"].push_back(std::move(child)); }

std::string PlayerRigScene::text(const std::string& before, const std::string& after) const {
  const std::string rig = objects_.dump();
  // Dropping the dumped array's outer brackets turns [{A},{B}] into {A},{B}, which fits between
  // `before` and `after` in one list.
  return R"({"objects": [)" + before + rig.substr(1, rig.size() - 2) + after + "]}";
}

}  // namespace sl::testing
