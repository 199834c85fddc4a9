/*
 * Reads operations bound in JSON, calls them on their target and writes them back. Reading
 * resolves the component type and operation to pointers and checks the argument's kind, so invoke
 * has only the target and its component left to look up. Both codecs share readCall, whose result
 * tells the value-carrying form whether to pass on the event's value. That form then fills the
 * argument into a copy and hands over to the plain invoke.
 */
#include "platform/ui/BoundCall.h"

#include <cassert>
#include <cmath>

#include "platform/engine/Log.h"

namespace sl {
namespace {

Json argJson(const OpArg& arg) {
  return std::visit(
      [](const auto& value) -> Json {
        if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::monostate>) return Json();
        else return Json(value);
      },
      arg);
}

std::string readName(const Json& j, const char* key, LoadContext& c) {
  // The step puts the key on the path while it is checked, and ends when this function returns.
  LoadContext::Step step(c, key);
  if (!j.contains(key)) c.fail(std::string("missing \"") + key + "\"");
  if (!j[key].is_string()) c.expected("a string", j[key]);
  return j[key].get<std::string>();
}

std::string opList(const TypeInfo& info) {
  std::string list;
  for (const OpInfo& op : info.ops()) list += (list.empty() ? "" : ", ") + op.name;
  return list.empty() ? "none" : list;
}

}  // namespace

void BoundCall::invoke(const std::string& owner) const {
  // A default-constructed call has neither pointer, so it must be read, or have both set, before
  // it is invoked.
  assert(type && op && "bound calls come from FieldCodec<BoundCall>::read");
  GameObject* object = target.get();
  Component* component = object ? object->getComponent(type->name) : nullptr;
  if (!component) {
    Log::warning(owner + ": bound call " + describe() + " has no target to call");
    return;
  }
  op->call(type->self(component), arg);
}

// The target is tested first, so a call without one returns false before type is dereferenced.
bool BoundCall::targetHasComponent() const { return target && target->getComponent(type->name) != nullptr; }

// Dereferences type and op without a check, unlike write, which accepts a call that has neither.
std::string BoundCall::describe() const {
  std::string text = type->name + "." + op->name + "(";
  if (!std::holds_alternative<std::monostate>(arg)) text += argJson(arg).dump();
  return text + ") on " + (target ? target->name() : std::string("(none)"));
}

namespace {

// Reads a bound call; with `valueSupplied` a numeric operation may leave out "arg" and returns
// true to say it takes the event's value.
bool readCall(const Json& j, BoundCall& v, LoadContext& c, bool valueSupplied) {
  if (!j.is_object()) c.expected("a bound call {\"target\", \"component\", \"op\", \"arg\"}", j);
  for (auto& [key, value] : j.items())
    if (key != "target" && key != "component" && key != "op" && key != "arg") {
      LoadContext::Step step(c, key);
      c.fail("unknown key of a bound call (known: target, component, op, arg)");
    }

  // Filled in as a local and moved into v only at the two successful exits, so v never holds a
  // half-read call.
  BoundCall call;
  {
    std::string id = readName(j, "target", c);
    // readName's own step has ended by now, so the lookup opens another. The braces close it
    // before "component" is read, which keeps later errors from being placed under "target".
    LoadContext::Step step(c, "target");
    call.target = c.object(id);
  }
  std::string typeName = readName(j, "component", c);
  call.type = ComponentRegistry::find(typeName);
  // The lines below dereference call.type, so they rely on fail not returning; the same goes for
  // call.op further down.
  if (!call.type) {
    LoadContext::Step step(c, "component");
    c.fail("unknown component type \"" + typeName + "\"");
  }
  std::string opName = readName(j, "op", c);
  call.op = call.type->info->op(opName);
  if (!call.op) {
    LoadContext::Step step(c, "op");
    c.fail(typeName + " has no bound operation \"" + opName + "\" (it has: " + opList(*call.type->info) + ")");
  }
  if (call.op->arg == ArgKind::None) {
    if (j.contains("arg")) {
      LoadContext::Step step(c, "arg");
      c.fail(typeName + "." + opName + " takes no argument");
    }
  } else if (!j.contains("arg") && valueSupplied && (call.op->arg == ArgKind::Float || call.op->arg == ArgKind::Int)) {
    // The argument is left unset here, and the caller has to remember the true result, since
    // nothing in the call itself records it.
    v = std::move(call);
    return true;
  } else {
    if (!j.contains("arg")) c.fail(typeName + "." + opName + " needs \"arg\": " + argKindName(call.op->arg));
    LoadContext::Step step(c, "arg");
    auto arg = convertArg(call.op->arg, j["arg"]);
    if (!arg) c.expected(std::string(argKindName(call.op->arg)) + " for " + typeName + "." + opName, j["arg"]);
    call.arg = *arg;
  }
  v = std::move(call);
  return false;
}

}  // namespace

void ValueBoundCall::invoke(const std::string& owner, float value) const {
  if (!takesValue) {
    BoundCall::invoke(owner);
    return;
  }
  // The copy keeps the stored call free of an argument. If the value were kept in it, write would
  // emit "arg" and the next read would take it as a fixed argument.
  ValueBoundCall withValue = *this;
  // Rounds to the nearest integer with halves away from zero: 2.5 becomes 3 and -2.5 becomes -3.
  if (op->arg == ArgKind::Int) withValue.arg = static_cast<int>(std::lround(value));
  else withValue.arg = value;
  // The base must be named because the two-argument invoke hides the one-argument one.
  withValue.BoundCall::invoke(owner);
}

void FieldCodec<BoundCall>::read(const Json& j, BoundCall& v, LoadContext& c) { readCall(j, v, c, false); }

void FieldCodec<ValueBoundCall>::read(const Json& j, ValueBoundCall& v, LoadContext& c) {
  v.takesValue = readCall(j, v, c, true);
}

Json FieldCodec<ValueBoundCall>::write(const ValueBoundCall& v) { return FieldCodec<BoundCall>::write(v); }

Json FieldCodec<BoundCall>::write(const BoundCall& v) {
  Json out = {{"target", v.target ? Json(v.target->name()) : Json()},
              {"component", v.type ? v.type->name : ""},
              {"op", v.op ? v.op->name : ""}};
  if (!std::holds_alternative<std::monostate>(v.arg)) out["arg"] = argJson(v.arg);
  return out;
}

}  // namespace sl
