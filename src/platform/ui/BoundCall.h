#pragma once
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/FieldCodec.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Reflect.h"

namespace sl {

// A designer-bound operation of a widget's event, written in content files as
//   {"target": "OBJECT ID", "component": "GameController", "op": "RateStarClick", "arg": 4}
// ("arg" only for operations that take one). The type, the operation and the argument's kind
// are checked when the file is read; the component itself is found on the target when called.
struct BoundCall {
  Ref<GameObject> target;
  const ComponentType* type = nullptr;
  const OpInfo* op = nullptr;
  OpArg arg;

  // Calls the operation through the type's op table. A target that is gone or does not carry
  // the component logs one warning naming `owner` (the widget's object) and calls nothing.
  void invoke(const std::string& owner) const;
  // Whether the target carries the component; widgets check once the scene's objects exist.
  bool targetHasComponent() const;
  // "GameController.RateStarClick(4) on rating", for warnings and the console.
  std::string describe() const;
};

// A bound call of an event that carries a value (a slider's new value). An operation that takes
// a number and is written without "arg" receives that value; one with "arg" gets its own.
struct ValueBoundCall : BoundCall {
  bool takesValue = false;

  void invoke(const std::string& owner, float value) const;
};

template <>
struct FieldCodec<BoundCall> {
  static void read(const Json& j, BoundCall& v, LoadContext& c);
  static Json write(const BoundCall& v);
  static void remap(BoundCall& v, const RemapTable& table) { remapField(v.target, table); }
};

template <>
struct FieldCodec<ValueBoundCall> {
  static void read(const Json& j, ValueBoundCall& v, LoadContext& c);
  static Json write(const ValueBoundCall& v);
  static void remap(ValueBoundCall& v, const RemapTable& table) { remapField(v.target, table); }
};

}  // namespace sl
