#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace sl {

// In a file a reference is read as a reference of that file (an id, or an id and a path: see
// ObjectIds), in the console as an object's path from its root; a reference to a component names
// the object that carries it. Written out it is that path ("levelObj2/waves1/enemies0"), which
// the console reads back.
inline Json writeReference(const GameObject* object) {
  if (!object) return Json();
  std::string path = object->name();
  for (const Transform* t = object->transform().parent(); t; t = t->parent())
    path.insert(0, "/").insert(0, t->gameObject().name());
  return path;
}

template <>
struct FieldCodec<Ref<GameObject>> {
  static void read(const Json& j, Ref<GameObject>& v, LoadContext& c) {
    if (j.is_null()) {
      v = nullptr;
      return;
    }
    if (!j.is_string()) c.expected("an object id", j);
    v = c.object(j.get<std::string>());
  }
  static Json write(const Ref<GameObject>& v) { return writeReference(v.get()); }
  static void remap(Ref<GameObject>& v, const RemapTable& table) {
    if (Object* copy = table.find(v.get())) v = static_cast<GameObject*>(copy);
  }
};

template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
  static void read(const Json& j, Ref<T>& v, LoadContext& c) {
    if (j.is_null()) {
      v = nullptr;
      return;
    }
    if (!j.is_string()) c.expected("an object id", j);
    GameObject* object = c.object(j.get<std::string>());
    T* component = object->getComponent<T>();
    if (!component) c.fail("object \"" + j.get<std::string>() + "\" has no " + componentType<T>().name);
    v = component;
  }
  static Json write(const Ref<T>& v) { return writeReference(v ? &v->gameObject() : nullptr); }
  static void remap(Ref<T>& v, const RemapTable& table) {
    if (Object* copy = table.find(v.get())) v = static_cast<T*>(static_cast<Component*>(copy));
  }
};

}  // namespace sl
