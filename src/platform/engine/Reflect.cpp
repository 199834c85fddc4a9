/*
 * Carries out what the field tables describe. TypeInfo looks up fields and operations by name and
 * passes reading, writing, copying and remapping on to its fields, which know the member's type.
 * convertArg turns console text or JSON into an operation's argument, giving nullopt on a
 * mismatch, while errors in content go through the LoadContext, which knows the path being read.
 */
#include "platform/engine/Reflect.h"

#include "platform/engine/NearestNames.h"
#include "platform/math/Math.h"

namespace sl {

std::string argKindName(ArgKind kind) {
  switch (kind) {
    case ArgKind::None: return "no argument";
    case ArgKind::Int: return number::expectation<int>();
    case ArgKind::Float: return "a number";
    case ArgKind::String: return "a string";
    case ArgKind::Bool: return "true or false";
  }
  return "?";
}

// The value returned must hold the variant alternative that matches the kind, because the bound
// call takes it out with std::get, which throws on any other. An empty text is the argument of an
// operation that takes none, but also a valid string.
std::optional<OpArg> convertArg(ArgKind kind, const std::string& text) {
  switch (kind) {
    case ArgKind::None:
      if (text.empty()) return OpArg{};
      return std::nullopt;
    case ArgKind::Int:
      if (auto n = number::fromText<int>(text)) return OpArg{*n};
      return std::nullopt;
    case ArgKind::Float:
      if (auto n = number::fromText<float>(text)) return OpArg{*n};
      return std::nullopt;
    case ArgKind::String: return OpArg{text};
    case ArgKind::Bool:
      if (text == "true" || text == "1") return OpArg{true};
      if (text == "false" || text == "0") return OpArg{false};
      return std::nullopt;
  }
  return std::nullopt;
}

std::optional<OpArg> convertArg(ArgKind kind, const Json& value) {
  switch (kind) {
    case ArgKind::None:
      if (value.is_null()) return OpArg{};
      return std::nullopt;
    case ArgKind::Int:
      if (auto n = number::fromJson<int>(value)) return OpArg{*n};
      return std::nullopt;
    case ArgKind::Float:
      if (auto n = number::fromJson<float>(value)) return OpArg{*n};
      return std::nullopt;
    case ArgKind::String:
      if (value.is_string()) return OpArg{value.get<std::string>()};
      return std::nullopt;
    case ArgKind::Bool:
      if (value.is_boolean()) return OpArg{value.get<bool>()};
      return std::nullopt;
  }
  return std::nullopt;
}

void FieldInfo::checkLimit(double number, const Json& value, LoadContext& context) const {
  // Both limits are inclusive, so 0 passes a least of 0. The message names just the side that is
  // limited, or the range when both are.
  if (!(number < least_) && !(number > greatest_)) return;
  if (std::isinf(greatest_)) context.expected(LoadContext::numberText(least_) + " or more", value);
  else if (std::isinf(least_)) context.expected(LoadContext::numberText(greatest_) + " or less", value);
  else
    context.expected("a number from " + LoadContext::numberText(least_) + " to " + LoadContext::numberText(greatest_),
                     value);
}

// The first field of that name wins. The pointer belongs to the table, which must outlive its use.
const FieldInfo* TypeInfo::field(const std::string& name) const {
  for (auto& f : fields_)
    if (f->name() == name) return f.get();
  return nullptr;
}

// Points into the vector itself, so an operation added later may leave it dangling.
const OpInfo* TypeInfo::op(const std::string& name) const {
  for (auto& o : ops_)
    if (o.name == name) return &o;
  return nullptr;
}

void TypeInfo::readObject(void* owner, const Json& object, LoadContext& context,
                          std::initializer_list<const char*> skip) const {
  // Goes by the keys in the file, not by the fields, so a field the file leaves out keeps the
  // value the owner already had.
  for (auto& [key, value] : object.items()) {
    bool skipped = false;
    for (const char* s : skip) skipped = skipped || key == s;
    if (skipped) continue;
    // Lasts to the end of this turn of the loop, so errors below are reported at this key.
    LoadContext::Step step(context, key);
    const FieldInfo* f = field(key);
    // A runtime field counts as unknown here, though the table has it. The read below relies on
    // fail not returning, since f may be null.
    if (!f || !f->inFiles()) {
      std::string known;
      std::vector<std::string> names;
      for (auto& candidate : fields_)
        if (candidate->inFiles()) {
          known += (known.empty() ? "" : ", ") + candidate->name();
          names.push_back(candidate->name());
        }
      // A near guess is what the designer meant; without one the whole list is the help.
      const std::string guess = didYouMean(key, names);
      if (!guess.empty()) context.fail("unknown field" + guess);
      context.fail("unknown field (known: " + (known.empty() ? std::string("none") : known) + ")");
    }
    try {
      f->read(owner, value, context);
    } catch (const Json::exception& error) {
      // A reader that lets the JSON library's own error through still names the file and field.
      context.fail(std::string("cannot read the value: ") + error.what());
    }
  }
  // Runs after all keys are read, so a rule comparing two fields does not depend on their order in
  // the file. The key's step has ended, leaving the path at the object.
  for (const Check& check : checks_) check(owner, context);
}

// Writes runtime fields too, which readObject would refuse if given the result back.
Json TypeInfo::writeObject(const void* owner) const {
  Json out = Json::object();
  for (auto& f : fields_) out[f->name()] = f->write(owner);
  return out;
}

// Both pointers must be of the type this table describes; members not listed in it are left alone.
void TypeInfo::copy(const void* from, void* to) const {
  for (auto& f : fields_) f->copy(from, to);
}

void TypeInfo::remap(void* owner, const RemapTable& table) const {
  for (auto& f : fields_) f->remap(owner, table);
}

// Content gives a rotation as Euler angles, and write turns it back into them. The angles written
// may differ from those read, as several sets describe one rotation.
void FieldCodec<glm::quat>::read(const Json& j, glm::quat& v, LoadContext& c) {
  glm::vec3 euler;
  FieldCodec<glm::vec3>::read(j, euler, c);
  v = math::fromEuler(euler);
}

Json FieldCodec<glm::quat>::write(const glm::quat& v) { return FieldCodec<glm::vec3>::write(math::toEuler(v)); }

}  // namespace sl
