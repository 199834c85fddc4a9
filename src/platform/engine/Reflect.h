#pragma once
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/engine/FieldCodec.h"

namespace sl {

// An argument of a designer-bound operation: none, int, float, string or bool.
using OpArg = std::variant<std::monostate, int, float, std::string, bool>;
enum class ArgKind { None, Int, Float, String, Bool };

// What an operation of that kind takes, for messages ("a whole number from ... to ...").
std::string argKindName(ArgKind kind);
// Converts console text or a JSON value to the kind an operation takes; nullopt when it does not
// fit. Numbers go through the one checked conversion: in range, never NaN or infinite.
std::optional<OpArg> convertArg(ArgKind kind, const std::string& text);
std::optional<OpArg> convertArg(ArgKind kind, const Json& value);

// One designer-set field of a component or record. The owner pointer is the reflected type.
class FieldInfo {
public:
  explicit FieldInfo(std::string name, bool inFiles) : name_(std::move(name)), inFiles_(inFiles) {}
  virtual ~FieldInfo() = default;
  const std::string& name() const { return name_; }
  // False for fields set only in code or by the console, never read from content files.
  bool inFiles() const { return inFiles_; }
  // The least and greatest value content may give a number; -inf and inf where it has no such
  // limit. A file's value outside them fails the load at the field's path.
  double least() const { return least_; }
  double greatest() const { return greatest_; }
  void setLimit(double least, double greatest) {
    least_ = least;
    greatest_ = greatest;
  }
  bool nonNegative() const { return least_ >= 0.0; }
  // A position, size or cell size: within kMaxWorldCoordinate of 0.
  bool worldSized() const { return worldSized_; }
  void setWorldSized() { worldSized_ = true; }
  virtual void read(void* owner, const Json& value, LoadContext& context) const = 0;
  // Fails the load through the context when a number read is outside the field's limit.
  void checkLimit(double number, const Json& value, LoadContext& context) const;
  virtual Json write(const void* owner) const = 0;
  virtual void copy(const void* from, void* to) const = 0;
  virtual void remap(void* owner, const RemapTable& table) const = 0;

private:
  std::string name_;
  bool inFiles_;
  double least_ = -std::numeric_limits<double>::infinity();
  double greatest_ = std::numeric_limits<double>::infinity();
  bool worldSized_ = false;
};

struct OpInfo {
  std::string name;
  ArgKind arg = ArgKind::None;
  std::function<void(void* owner, const OpArg& arg)> call;
};

// The one field table of a reflected type, filled by its static reflect().
class TypeInfo {
public:
  const std::vector<std::unique_ptr<FieldInfo>>& fields() const { return fields_; }
  const std::vector<OpInfo>& ops() const { return ops_; }
  const FieldInfo* field(const std::string& name) const;
  const OpInfo* op(const std::string& name) const;

  // Reads every key of a JSON object into the owner; unknown keys are errors. `skip` names
  // keys that belong to the container (such as "type").
  void readObject(void* owner, const Json& object, LoadContext& context,
                  std::initializer_list<const char*> skip = {}) const;
  Json writeObject(const void* owner) const;
  void copy(const void* from, void* to) const;
  void remap(void* owner, const RemapTable& table) const;

  void addField(std::unique_ptr<FieldInfo> field) { fields_.push_back(std::move(field)); }
  void addOp(OpInfo op) { ops_.push_back(std::move(op)); }
  // Run after every read of a whole object from a file, with the object's path in the context.
  using Check = std::function<void(const void* owner, LoadContext& context)>;
  void addCheck(Check check) { checks_.push_back(std::move(check)); }

private:
  std::vector<std::unique_ptr<FieldInfo>> fields_;
  std::vector<OpInfo> ops_;
  std::vector<Check> checks_;
};

// The field table of any reflected type, built once on first use.
template <Reflected T>
const TypeInfo& typeInfoOf();

namespace detail {

template <class Owner, class V>
class MemberField final : public FieldInfo {
public:
  MemberField(std::string name, V Owner::*member, bool inFiles)
      : FieldInfo(std::move(name), inFiles), member_(member) {}
  void read(void* owner, const Json& value, LoadContext& context) const override {
    V& field = static_cast<Owner*>(owner)->*member_;
    FieldCodec<V>::read(value, field, context);
    if constexpr (std::is_arithmetic_v<V> && !std::is_same_v<V, bool>) {
      if (worldSized() && !(std::abs(double(field)) <= kMaxWorldCoordinate))
        context.expected(std::string("a number from ") + (nonNegative() ? "0" : "-1e6") + " to 1e6", value);
      checkLimit(double(field), value, context);
    }
  }
  Json write(const void* owner) const override {
    return FieldCodec<V>::write(static_cast<const Owner*>(owner)->*member_);
  }
  void copy(const void* from, void* to) const override {
    static_cast<Owner*>(to)->*member_ = static_cast<const Owner*>(from)->*member_;
  }
  void remap(void* owner, const RemapTable& table) const override {
    remapField(static_cast<Owner*>(owner)->*member_, table);
  }

private:
  V Owner::*member_;
};

// A field of a record the component holds, listed in the component's own table under the
// record field's name, so files and the console see one flat set of names.
template <class Owner, class R>
class RecordMemberField final : public FieldInfo {
public:
  RecordMemberField(R Owner::*record, const FieldInfo& inner)
      : FieldInfo(inner.name(), inner.inFiles()), record_(record), inner_(inner) {
    setLimit(inner.least(), inner.greatest());
    if (inner.worldSized()) setWorldSized();
  }
  void read(void* owner, const Json& value, LoadContext& context) const override {
    inner_.read(&(static_cast<Owner*>(owner)->*record_), value, context);
  }
  Json write(const void* owner) const override { return inner_.write(&(static_cast<const Owner*>(owner)->*record_)); }
  void copy(const void* from, void* to) const override {
    inner_.copy(&(static_cast<const Owner*>(from)->*record_), &(static_cast<Owner*>(to)->*record_));
  }
  void remap(void* owner, const RemapTable& table) const override {
    inner_.remap(&(static_cast<Owner*>(owner)->*record_), table);
  }

private:
  R Owner::*record_;
  const FieldInfo& inner_;
};

template <class A>
constexpr ArgKind argKindOf() {
  using D = std::decay_t<A>;
  // Arguments are carried as int and float, so narrower types would wrap the checked value.
  if constexpr (std::is_same_v<D, bool>) return ArgKind::Bool;
  else if constexpr (std::is_same_v<D, int>) return ArgKind::Int;
  else if constexpr (std::is_same_v<D, float>) return ArgKind::Float;
  else {
    static_assert(std::is_same_v<D, std::string>, "bound operations take int, float, std::string or bool");
    return ArgKind::String;
  }
}

template <class A>
std::decay_t<A> argValue(const OpArg& arg) {
  using D = std::decay_t<A>;
  if constexpr (std::is_same_v<D, bool>) return std::get<bool>(arg);
  else if constexpr (std::is_same_v<D, int>) return std::get<int>(arg);
  else if constexpr (std::is_same_v<D, float>) return std::get<float>(arg);
  else return std::get<std::string>(arg);
}

}  // namespace detail

// The builder a type's static reflect(Reflect<T>&) fills.
template <class T>
class Reflect {
public:
  explicit Reflect(TypeInfo& info) : info_(info) {}

  template <class Owner, class V>
  Reflect& field(std::string name, V Owner::*member) {
    static_assert(std::is_base_of_v<Owner, T> || std::is_same_v<Owner, T>);
    info_.addField(std::make_unique<detail::MemberField<T, V>>(std::move(name), static_cast<V T::*>(member), true));
    return *this;
  }
  // Marks the field just added as one that content may not make negative; its load fails at
  // the field's path instead.
  Reflect& nonNegative() { return atLeast(0.0); }
  // Marks the number just added as one content keeps at `least` or more.
  Reflect& atLeast(double least) { return limit(least, std::numeric_limits<double>::infinity()); }
  // Marks the number just added as one content keeps within [least, greatest].
  Reflect& limit(double least, double greatest) {
    info_.fields().back()->setLimit(least, greatest);
    return *this;
  }
  // Lists every field of a record the type holds (its designer values of one concern) in this
  // table under the record's own field names and limits.
  template <class Owner, Reflected R>
  Reflect& record(R Owner::*member) {
    static_assert(std::is_base_of_v<Owner, T> || std::is_same_v<Owner, T>);
    for (const auto& inner : typeInfoOf<R>().fields())
      info_.addField(std::make_unique<detail::RecordMemberField<T, R>>(static_cast<R T::*>(member), *inner));
    return *this;
  }
  // Marks the field just added as a position, size or cell size, which content keeps within
  // kMaxWorldCoordinate.
  Reflect& worldSized() {
    info_.fields().back()->setWorldSized();
    return *this;
  }
  // A field the console and copies see but content files do not set.
  template <class Owner, class V>
  Reflect& runtimeField(std::string name, V Owner::*member) {
    info_.addField(std::make_unique<detail::MemberField<T, V>>(std::move(name), static_cast<V T::*>(member), false));
    return *this;
  }

  template <class Owner, class R>
  Reflect& op(std::string name, R (Owner::*method)()) {
    info_.addOp(
        {std::move(name), ArgKind::None, [method](void* owner, const OpArg&) { (static_cast<T*>(owner)->*method)(); }});
    return *this;
  }
  template <class Owner, class R, class A>
  Reflect& op(std::string name, R (Owner::*method)(A)) {
    info_.addOp({std::move(name), detail::argKindOf<A>(), [method](void* owner, const OpArg& arg) {
                   (static_cast<T*>(owner)->*method)(detail::argValue<A>(arg));
                 }});
    return *this;
  }

  // Rules between fields, or on fields a file may leave out, checked once the file's values
  // are in: the check fails the load through the context (stepping to the field it names).
  Reflect& check(void (*rule)(const T& owner, LoadContext& context)) {
    info_.addCheck([rule](const void* owner, LoadContext& context) { rule(*static_cast<const T*>(owner), context); });
    return *this;
  }

private:
  TypeInfo& info_;
};

template <Reflected T>
const TypeInfo& typeInfoOf() {
  static const TypeInfo info = [] {
    TypeInfo built;
    Reflect<T> builder(built);
    T::reflect(builder);
    return built;
  }();
  return info;
}

// Records (plain designer-authored structs with a static reflect) read as JSON objects.
template <Reflected T>
struct FieldCodec<T> {
  static void read(const Json& j, T& v, LoadContext& c) {
    if (!j.is_object()) c.expected("an object", j);
    typeInfoOf<T>().readObject(&v, j, c);
  }
  static Json write(const T& v) { return typeInfoOf<T>().writeObject(&v); }
  static void remap(T& v, const RemapTable& table) { typeInfoOf<T>().remap(&v, table); }
};

}  // namespace sl
