#pragma once
#include <memory>
#include <vector>

#include "platform/engine/GameObject.h"

namespace sl {

// Objects that belong to no engine yet: a template's prototype or a scene being prepared.
// No steps run for them until the engine adopts the tree.
class ObjectTree {
public:
  ObjectTree() = default;
  ObjectTree(ObjectTree&&) = default;
  ObjectTree& operator=(ObjectTree&&) = default;

  GameObject* create(std::string name, GameObject* parent = nullptr);
  const std::vector<GameObject*>& roots() const { return roots_; }
  std::vector<std::unique_ptr<GameObject>>& objects() { return objects_; }
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  bool empty() const { return objects_.empty(); }

  // Deep-copies the subtree under `original` into this tree, components and fields included.
  // References into the copied subtree are remapped to the copies; others are kept.
  GameObject* copy(const GameObject& original, GameObject* parent = nullptr);

private:
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<GameObject*> roots_;
};

}  // namespace sl
