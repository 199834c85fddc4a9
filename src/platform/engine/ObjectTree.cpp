/*
 * Builds objects outside an engine and deep-copies subtrees. The tree owns its objects in one flat
 * list, while parent links live in the transforms and roots_ lists those created without a parent.
 * A copy takes two passes: copyObject makes the objects and components and notes each pair in the
 * table, then copy redirects the references through that table.
 */
#include "platform/engine/ObjectTree.h"

#include "platform/engine/Component.h"

namespace sl {

GameObject* ObjectTree::create(std::string name, GameObject* parent) {
  objects_.push_back(std::make_unique<GameObject>(std::move(name)));
  GameObject* object = objects_.back().get();
  if (parent) object->transform().setParent(&parent->transform(), false);
  else roots_.push_back(object);
  return object;
}

namespace {

// Adds the parent's copy to the tree before going down to its children, so the subtree's root is
// the first object appended.
void copyObject(const GameObject& original, GameObject* parent, ObjectTree& tree, RemapTable& table,
                std::vector<std::pair<const Component*, Component*>>& components) {
  GameObject* copy = tree.create(original.name(), parent);
  table.add(&original, copy);
  copy->setTag(original.tag());
  copy->setLayer(original.layer());
  copy->setActive(original.activeSelf());
  const Transform& from = original.transform();
  copy->transform().setLocalPosition(from.localPosition());
  copy->transform().setLocalRotation(from.localRotation());
  copy->transform().setLocalScale(from.localScale());
  for (auto& component : original.components()) {
    if (component->destroyPending()) continue;
    Component* made = copy->addComponent(component->type());
    if (!made) continue;  // a type that cannot be made by name is not copied
    made->setEnabled(component->enabled());
    const ComponentType& type = component->type();
    // Copied references still point at the originals here; the second pass redirects them.
    type.info->copy(type.self(const_cast<Component*>(component.get())), type.self(made));
    table.add(component.get(), made);
    components.emplace_back(component.get(), made);
  }
  for (Transform* child : from.children()) copyObject(child->gameObject(), copy, tree, table, components);
}

}  // namespace

GameObject* ObjectTree::copy(const GameObject& original, GameObject* parent) {
  RemapTable table;
  std::vector<std::pair<const Component*, Component*>> components;
  size_t first = objects_.size();
  copyObject(original, parent, *this, table, components);
  // Waits until the whole subtree exists, since a reference may point at an object copied later
  // than its holder. onFieldsChanged runs once this component is remapped, but components later in
  // the list may still refer to originals.
  for (auto& [from, made] : components) {
    made->type().info->remap(made->type().self(made), table);
    made->onFieldsChanged();
  }
  // The index taken before copying finds the new root even if the list has grown and moved its
  // storage.
  return objects_[first].get();
}

}  // namespace sl
