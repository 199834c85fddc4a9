#pragma once
#include <cmath>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/LoadContext.h"
#include "platform/engine/NumberConversion.h"
#include "platform/engine/Object.h"

namespace sl {

template <class T>
class Reflect;

// Old object to its copy, for references inside a copied tree.
class RemapTable {
public:
  void add(const Object* original, Object* copy) { map_[original] = copy; }
  Object* find(const Object* original) const {
    auto it = map_.find(original);
    return it == map_.end() ? nullptr : it->second;
  }

private:
  std::unordered_map<const Object*, Object*> map_;
};

// How a field type is read from a content file, shown by the console, and remapped when its
// object tree is copied. Specialise it for new field types; records (types with a static
// reflect) and vectors of any codec type work already.
template <class T, class Enable = void>
struct FieldCodec;

template <class T>
concept Reflected = requires(Reflect<T>& r) {
  T::reflect(r);
};

template <class T>
concept HasCodec = requires(const Json& j, T& v, LoadContext& c, const RemapTable& m) {
  FieldCodec<T>::read(j, v, c);
  { FieldCodec<T>::write(v) } -> std::convertible_to<Json>;
};

template <class T>
void remapField(T& value, const RemapTable& table) {
  if constexpr (requires { FieldCodec<T>::remap(value, table); }) FieldCodec<T>::remap(value, table);
}

template <>
struct FieldCodec<bool> {
  static void read(const Json& j, bool& v, LoadContext& c) {
    if (!j.is_boolean()) c.expected("true or false", j);
    v = j.get<bool>();
  }
  static Json write(bool v) { return v; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static void read(const Json& j, T& v, LoadContext& c) {
    if (!j.is_number_integer()) c.expected("a whole number", j);
    std::optional<T> n = number::fromJson<T>(j);
    if (!n) c.expected(number::expectation<T>(), j);
    v = *n;
  }
  static Json write(T v) { return v; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static void read(const Json& j, T& v, LoadContext& c) {
    if (!j.is_number()) c.expected("a number", j);
    std::optional<T> n = number::fromJson<T>(j);
    if (!n) c.expected(number::expectation<T>(), j);
    v = *n;
  }
  static Json write(T v) { return v; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
  static void read(const Json& j, T& v, LoadContext& c) {
    using Underlying = std::underlying_type_t<T>;
    if (!j.is_number_integer()) c.expected("a whole number", j);
    std::optional<Underlying> n = number::fromJson<Underlying>(j);
    if (!n) c.expected(number::expectation<Underlying>(), j);
    v = static_cast<T>(*n);
  }
  static Json write(T v) { return static_cast<std::underlying_type_t<T>>(v); }
};

template <>
struct FieldCodec<std::string> {
  static void read(const Json& j, std::string& v, LoadContext& c) {
    if (!j.is_string()) c.expected("a string", j);
    v = j.get<std::string>();
  }
  static Json write(const std::string& v) { return v; }
};

// Content's limit on positions, scales, sizes and cell sizes, in world units: far beyond any
// real level (the largest spans a few hundred units), near enough to 0 that what is made of them
// (a transform chain, a bake's voxel and tile grid) stays within a float and an int.
constexpr float kMaxWorldCoordinate = 1e6f;

// Vectors are arrays of numbers, each within kMaxWorldCoordinate (every vector in content is a
// position, scale, size, direction, angle or colour); colours are vec4 (r, g, b, a) from
// [r, g, b] or [r, g, b, a].
template <int N>
struct FieldCodec<glm::vec<N, float, glm::defaultp>> {
  using V = glm::vec<N, float, glm::defaultp>;
  static void read(const Json& j, V& v, LoadContext& c) {
    bool colourWithoutAlpha = N == 4 && j.is_array() && j.size() == 3;
    if (!j.is_array() || (j.size() != N && !colourWithoutAlpha))
      c.expected("an array of " + std::to_string(N) + " numbers", j);
    for (size_t i = 0; i < j.size(); ++i) {
      std::optional<float> n = number::fromJson<float>(j[i]);
      if (n && std::abs(*n) > kMaxWorldCoordinate) {
        LoadContext::Step step(c, i);
        c.expected("a number from -1e6 to 1e6", j[i]);
      }
      if (!n) c.expected("an array of " + std::to_string(N) + " numbers", j);
      v[static_cast<int>(i)] = *n;
    }
    if (colourWithoutAlpha) v[N - 1] = 1.f;
  }
  static Json write(const V& v) {
    Json out = Json::array();
    for (int i = 0; i < N; ++i) out.push_back(v[i]);
    return out;
  }
};

// Rotations are written as Euler angles in degrees.
template <>
struct FieldCodec<glm::quat> {
  static void read(const Json& j, glm::quat& v, LoadContext& c);
  static Json write(const glm::quat& v);
};

// Far more records (levels, characters, waves) than any list a designer writes.
constexpr std::size_t kMaxRecords = 1000;

template <class T>
struct FieldCodec<std::vector<T>> {
  static void read(const Json& j, std::vector<T>& v, LoadContext& c) {
    if (!j.is_array()) c.expected("an array", j);
    if constexpr (Reflected<T>)
      if (j.size() > kMaxRecords)
        c.fail("a list of " + std::to_string(j.size()) + " records, more than " + std::to_string(kMaxRecords));
    std::vector<T> result(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      LoadContext::Step step(c, i);
      FieldCodec<T>::read(j[i], result[i], c);
    }
    v = std::move(result);
  }
  static Json write(const std::vector<T>& v) {
    Json out = Json::array();
    for (const T& item : v) out.push_back(FieldCodec<T>::write(item));
    return out;
  }
  static void remap(std::vector<T>& v, const RemapTable& table) {
    for (T& item : v) remapField(item, table);
  }
};

}  // namespace sl
