/*
 * Keeps an object's effective active flag in step with its ancestors and owns its components. Both
 * setActive and hierarchyChanged end in refreshActive, which carries the parent's state down the
 * subtree and reports a flip to the engine while the object lives in one. Creation and lookup by
 * name go to the current engine.
 */
#include "platform/engine/GameObject.h"

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"

namespace sl {

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

GameObject* GameObject::create(std::string name) { return Engine::current().createObject(std::move(name)); }

GameObject* GameObject::find(const std::string& name) { return Engine::current().find(name); }

// Out-of-range layers are clamped, not refused: -3 becomes 0 and 40 becomes 31.
void GameObject::setLayer(int layer) { layer_ = layer < 0 ? 0 : (layer > 31 ? 31 : layer); }

void GameObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  bool was = activeInHierarchy_;
  activeSelf_ = active;
  hierarchyChanged(was);
}

void GameObject::hierarchyChanged(bool /*wasActiveInHierarchy*/) {
  Transform* parent = transform_.parent();
  refreshActive(parent ? parent->gameObject().activeInHierarchy_ : true);
}

void GameObject::refreshActive(bool parentActive) {
  bool now = activeSelf_ && parentActive;
  if (now != activeInHierarchy_) {
    // The flag is stored before activationChanged runs, so code reached from there reads the new
    // state. An object awaiting destruction still flips, but is not announced.
    activeInHierarchy_ = now;
    if (world_) ++world_->structureVersion_;
    if (world_ && !destroyPending_) world_->activationChanged(*this, now);
  }
  // A step above may have re-parented or deactivated things; walk what is there now.
  std::vector<Transform*> children = transform_.children();
  // The loop runs over a copy, so recursion may change the real child list; a child that has moved
  // to another parent meanwhile is skipped.
  for (Transform* child : children)
    if (child->parent() == &transform_) child->gameObject().refreshActive(activeInHierarchy_);
}

void GameObject::attach(std::unique_ptr<Component> component, const ComponentType& type) {
  Component& c = *component;
  // Owner and type are set before componentAdded, and lookup by name reads the type.
  c.owner_ = this;
  c.type_ = &type;
  components_.push_back(std::move(component));
  if (world_) world_->componentAdded(c);
}

Component* GameObject::addComponent(const ComponentType& type) {
  if (!type.create) return nullptr;
  auto component = type.create();
  Component* raw = component.get();
  attach(std::move(component), type);
  return raw;
}

Component* GameObject::getComponent(const std::string& typeName) const {
  for (auto& c : components_)
    if (c->type().name == typeName && !c->destroyPending_) return c.get();
  return nullptr;
}

bool GameObject::isBeingRemoved(const Component& c) { return c.destroyPending_; }

}  // namespace sl
