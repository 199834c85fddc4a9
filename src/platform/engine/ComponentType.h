#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/engine/ExecutionOrder.h"
#include "platform/engine/Reflect.h"

namespace sl {

class Component;

// What the engine knows of one component class: its name in content files, how to make one,
// its field table, and which classes it derives from, for lookups by type.
class ComponentType {
public:
  using Factory = std::function<std::unique_ptr<Component>()>;
  ComponentType(std::string name, Factory create, const TypeInfo* info, void* (*self)(Component*),
                bool (*holds)(Component*), int executionOrder, bool stepsEachFrame);
  ComponentType(const ComponentType&) = delete;
  ComponentType& operator=(const ComponentType&) = delete;

  std::string name;
  Factory create;
  const TypeInfo* info = nullptr;
  // The component as the reflected type, for the field table's owner pointers.
  void* (*self)(Component*) = nullptr;
  // The type's place in the per-frame steps (see ExecutionOrder).
  int executionOrder;
  // Whether the class or a base below Component has its own update or late-update step; the
  // frame walks only the components of such types.
  bool stepsEachFrame;

  // Whether `component` (of exactly this type) is also a `query`: the same class or one it
  // derives from. The first question of each pair asks dynamic_cast; the answer is kept, so
  // lookups cost a table read. Safe from the loading thread too.
  bool is(const ComponentType& query, Component& component) const;

private:
  static constexpr int kRemembered = 512;  // more types than this are asked every time
  int id_;
  bool (*holds_)(Component*);  // dynamic_cast to this type
  mutable std::array<std::atomic<std::uint8_t>, kRemembered> answers_{};
};

// Component classes by name, for scene files, templates and the console.
class ComponentRegistry {
public:
  static const ComponentType* find(const std::string& name);
  static std::vector<std::string> names();
  static void add(const ComponentType* type);
};

namespace detail {
const TypeInfo& emptyTypeInfo();
std::string demangle(const char* name);
}  // namespace detail

// The type record of T, made on first use; register T to make it loadable by name.
template <class T>
const ComponentType& componentType() {
  static const ComponentType type(
      detail::demangle(typeid(T).name()),
      [] {
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
          return ComponentType::Factory([] { return std::unique_ptr<Component>(new T()); });
        else return ComponentType::Factory();
      }(),
      [] {
        if constexpr (Reflected<T>) return &typeInfoOf<T>();
        else return &detail::emptyTypeInfo();
      }(),
      [](Component* c) -> void* { return static_cast<T*>(c); },
      [](Component* c) { return dynamic_cast<T*>(c) != nullptr; },
      [] {
        if constexpr (requires { T::executionOrder; }) return int(T::executionOrder);
        else return int(ExecutionOrder::normal);
      }(),
      // A step declared nowhere below Component still names Component's own (empty) one.
      !std::is_same_v<decltype(&T::onUpdate), void (Component::*)()> ||
          !std::is_same_v<decltype(&T::onLateUpdate), void (Component::*)()>);
  return type;
}

// The component as a T, or none: lookups by type without dynamic_cast.
template <class T, class C>
T* componentCast(C* component) {
  static_assert(std::is_base_of_v<C, T>, "component lookups are by component class");
  return component && component->type().is(componentType<T>(), *component) ? static_cast<T*>(component) : nullptr;
}

// Makes T loadable by its class name (the demangled name without namespaces).
template <class T>
void registerComponent() {
  ComponentRegistry::add(&componentType<T>());
}

}  // namespace sl
