#pragma once
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

namespace sl::number {

// The one conversion of numbers from content files, console lines and bound calls into the
// types that hold them. A whole number must fit its type (no wrapping round); a real number must
// be finite and within its type's range (no NaN, no infinity). nullopt when the value does not fit.

template <class T>
constexpr bool isWhole = std::is_integral_v<T> && !std::is_same_v<T, bool>;

// A real number as a T, when it is finite and within T's range.
template <class T>
std::optional<T> realWithin(double n) {
  static_assert(std::is_floating_point_v<T>);
  if (!std::isfinite(n) || std::abs(n) > std::numeric_limits<T>::max()) return std::nullopt;
  return static_cast<T>(n);
}

template <class T>
std::optional<T> fromJson(const nlohmann::json& j) {
  if constexpr (isWhole<T>) {
    if (j.is_number_unsigned()) {
      const auto n = j.get<std::uint64_t>();
      if (n > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return std::nullopt;
      return static_cast<T>(n);
    }
    if (j.is_number_integer()) {
      const auto n = j.get<std::int64_t>();
      if (!std::in_range<T>(n)) return std::nullopt;
      return static_cast<T>(n);
    }
    return std::nullopt;
  } else {
    if (!j.is_number()) return std::nullopt;
    return realWithin<T>(j.get<double>());
  }
}

// Console text: the whole text must be the number, in plain decimal ("12", "-3", "0.5", "1e3").
template <class T>
std::optional<T> fromText(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  if constexpr (isWhole<T>) {
    T value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
  } else {
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return realWithin<T>(value);
  }
}

inline std::string shortReal(double value) {
  char text[32];
  auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 3).ptr;
  return std::string(text, end);
}

// "a whole number from 0 to 255", "a number from -3.4e+38 to 3.4e+38" (what the conversion of T accepts, for messages).
template <class T>
std::string expectation() {
  if constexpr (isWhole<T>)
    return "a whole number from " + std::to_string(std::numeric_limits<T>::min()) + " to " +
           std::to_string(std::numeric_limits<T>::max());
  else
    return "a number from -" + shortReal(std::numeric_limits<T>::max()) + " to " +
           shortReal(std::numeric_limits<T>::max());
}

}  // namespace sl::number
