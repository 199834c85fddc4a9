#pragma once
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/engine/ExecutionOrder.h"
#include "platform/engine/Reflect.h"

namespace sl {

class Component;

// What the engine knows of one component class: its name in content files, how to make one,
// and its field table.
struct ComponentType {
  std::string name;
  std::function<std::unique_ptr<Component>()> create;
  const TypeInfo* info = nullptr;
  // The component as the reflected type, for the field table's owner pointers.
  void* (*self)(Component*) = nullptr;
  // The type's place in the per-frame steps (see ExecutionOrder).
  int executionOrder = ExecutionOrder::normal;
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
  static const ComponentType type = [] {
    ComponentType t;
    t.name = detail::demangle(typeid(T).name());
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
      t.create = [] { return std::unique_ptr<Component>(new T()); };
    if constexpr (Reflected<T>) t.info = &typeInfoOf<T>();
    else t.info = &detail::emptyTypeInfo();
    t.self = [](Component* c) -> void* { return static_cast<T*>(c); };
    if constexpr (requires { T::executionOrder; }) t.executionOrder = T::executionOrder;
    return t;
  }();
  return type;
}

// Makes T loadable by its class name (the demangled name without namespaces).
template <class T>
void registerComponent() {
  ComponentRegistry::add(&componentType<T>());
}

}  // namespace sl
