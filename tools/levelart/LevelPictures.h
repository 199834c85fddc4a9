#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Canvas.h"

namespace sl::levelart {

// One level's button picture: the sprite name the level list uses and how to paint it.
struct LevelPicture {
  std::string name;
  std::function<void(Canvas&, std::uint64_t seed)> paint;
};

// The pictures of the ten levels of the default campaign, in level order ("Level1" first).
const std::vector<LevelPicture>& levelPictures();

}  // namespace sl::levelart
