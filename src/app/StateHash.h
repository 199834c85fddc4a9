#pragma once
#include <cstdint>
#include <cstring>
#include <string_view>

namespace sl {

// FNV-1a over bytes, 64 bits: the same value from every build and machine, for the state
// digests and content digests of replays.
class StateHash {
public:
  void bytes(const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) value_ = (value_ ^ p[i]) * 0x100000001b3ull;
  }
  void text(std::string_view s) {
    bytes(s.data(), s.size());
    add(std::uint64_t{s.size()});
  }
  template <class T>
  void add(const T& plain) {
    static_assert(std::is_trivially_copyable_v<T>);
    bytes(&plain, sizeof plain);
  }
  std::uint64_t value() const { return value_; }

private:
  std::uint64_t value_ = 0xcbf29ce484222325ull;
};

}  // namespace sl
