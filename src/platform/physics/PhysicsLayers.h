#pragma once
#include <cstdint>

namespace sl {

// Physics layers 0-31; a layer mask has bit n set for layer n.
inline constexpr int kPhysicsLayerCount = 32;
inline constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;

constexpr std::uint32_t layerBit(int layer) { return std::uint32_t{1} << layer; }

}  // namespace sl
