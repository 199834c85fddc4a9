#pragma once
#include <cstdint>

#include <glm/vec2.hpp>

namespace sl {

// One finger on the screen during a frame. Positions are pixels from the bottom-left corner.
struct Touch {
  std::int64_t id = 0;
  glm::vec2 position{0.f};
  glm::vec2 delta{0.f};  // movement this frame
  bool began = false;    // touched down this frame
  bool ended = false;    // lifted this frame; the last frame it is listed
};

enum class TouchChange { Down, Move, Up };

}  // namespace sl
