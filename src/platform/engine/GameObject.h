#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/ComponentType.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

namespace sl {

class Component;
class Engine;

// Scene ids: every loaded scene gets a new one; surviving objects carry kSurvivingScene.
inline constexpr int kSurvivingScene = -1;

// A named object in a scene, with a tag, a physics layer (0-31), an active flag, a transform
// and components. Made by the engine (GameObject::create, scene loads, instantiation), or
// detached for templates and scenes still being prepared.
class GameObject : public Object {
public:
  explicit GameObject(std::string name = "GameObject");
  ~GameObject() override;

  // A new active root object in the current scene of the running engine.
  static GameObject* create(std::string name = "GameObject");
  // First active object with that name, or none.
  static GameObject* find(const std::string& name);

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool compareTag(const std::string& tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void setLayer(int layer);

  bool activeSelf() const { return activeSelf_; }
  // Itself and every ancestor active.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  template <class T>
  T* addComponent() {
    auto component = std::make_unique<T>();
    T* raw = component.get();
    attach(std::move(component), componentType<T>());
    return raw;
  }
  Component* addComponent(const ComponentType& type);

  template <class T>
  T* getComponent() const {
    for (auto& c : components_)
      if (auto* t = componentCast<T>(c.get()); t && !isBeingRemoved(*c)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = componentCast<T>(c.get()); t && !isBeingRemoved(*c)) out.push_back(t);
    return out;
  }
  // On this object or a descendant (depth first); inactive descendants only when asked.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* found = getComponent<T>()) return found;
    for (Transform* child : transform_.children())
      if (T* found = child->gameObject().getComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    collectInChildren(out, includeInactive);
    return out;
  }
  // On this object or an ancestor.
  template <class T>
  T* getComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
      if (T* found = t->gameObject().getComponent<T>()) return found;
    return nullptr;
  }
  Component* getComponent(const std::string& typeName) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // The engine this object lives in; none while detached.
  Engine* engine() const { return world_; }
  int scene() const { return scene_; }
  bool destroyPending() const { return destroyPending_; }

private:
  friend class Engine;
  friend class Transform;
  friend class ObjectTree;
  friend class Component;

  void attach(std::unique_ptr<Component> component, const ComponentType& type);
  static bool isBeingRemoved(const Component& c);
  void hierarchyChanged(bool wasActiveInHierarchy);
  void refreshActive(bool parentActive);
  template <class T>
  void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto* c : getComponents<T>()) out.push_back(c);
    for (Transform* child : transform_.children()) child->gameObject().collectInChildren(out, includeInactive);
  }

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyPending_ = false;
  bool removed_ = false;
  int scene_ = 0;
  Engine* world_ = nullptr;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace sl
