#pragma once
#include <string>

#include "platform/engine/ComponentType.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace sl {

// Behaviour attached to a game object. The engine calls the steps in this order:
// onCreate (once, when the object is first active in the hierarchy), onEnable (each time it
// becomes enabled on an active object), onStart (once, before its first onUpdate and after every
// onCreate of the same load or instantiation), onUpdate and onLateUpdate (every frame while
// enabled and active), onDisable, onDestroy.
class Component : public Object {
public:
  ~Component() override;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const { return owner_->transform(); }
  const std::string& name() const { return owner_->name(); }
  const ComponentType& type() const { return *type_; }

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool isActiveAndEnabled() const { return enabledCalled_; }

  template <class T>
  T* getComponent() const {
    return owner_->getComponent<T>();
  }

  // Runs the routine at once up to its first wait; it then resumes once a frame after the
  // per-frame steps. It stops when this object is deactivated or destroyed. The routine must
  // be a member of this component: another's, or a lambda, is refused with a warning.
  RoutineHandle startRoutine(Routine routine);
  void stopRoutine(RoutineHandle routine);
  // Safe from inside one of them: the caller runs on to its next wait and is never resumed.
  void stopAllRoutines();

  // Delayed calls of a bound operation without argument, by name, in scaled seconds.
  void invoke(const std::string& operation, float delaySeconds);
  void invokeRepeating(const std::string& operation, float delaySeconds, float repeatSeconds);
  void cancelInvoke(const std::string& operation);
  void cancelInvoke();
  bool isInvoking(const std::string& operation) const;
  bool isInvoking() const;

  // Steps; see the class comment. Protected-by-convention: only the engine calls them.
  virtual void onCreate() {}
  virtual void onEnable() {}
  virtual void onStart() {}
  virtual void onUpdate() {}
  virtual void onLateUpdate() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}
  // After fields of this component were written from outside it: by a scene file or template
  // (before onCreate, possibly on the loading thread, so it may touch only the component
  // itself), by copying at instantiation, or by the console's set. Code that writes the fields
  // of a live component calls it too. Components that pass their fields on (colliders to their
  // bodies, navigation agents to the crowd) do it here instead of comparing every frame.
  virtual void onFieldsChanged() {}

  bool created() const { return created_; }
  bool started() const { return started_; }
  bool destroyPending() const { return destroyPending_; }

protected:
  Component() = default;

private:
  friend class Engine;
  friend class GameObject;

  GameObject* owner_ = nullptr;
  const ComponentType* type_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool enabledCalled_ = false;
  bool started_ = false;
  bool awaitingStart_ = false;
  bool destroyPending_ = false;
  bool removed_ = false;
};

}  // namespace sl

#include "platform/engine/RefCodec.h"
