#pragma once

#include <cassert>
#include <cstddef>
#include <type_traits>

namespace sl {

// The container position of an index the code keeps signed (content, Recast/Detour and the
// engine count in ints, with -1 for none). The caller knows the index is not negative.
template <class Index>
requires std::is_integral_v<Index> && std::is_signed_v<Index>
constexpr std::size_t slot(Index index) {
  assert(index >= 0);
  return static_cast<std::size_t>(index);
}

}  // namespace sl
