#pragma once
#include <vector>

#include "app/CampaignReport.h"
#include "platform/render/Image.h"

namespace sl {

// The campaign report as a small picture: per level a bar of its clear rate (scale on the left)
// and a bar of its median time (scale on the right, up to the slowest level's), the level's
// index under them, and a legend.
class CampaignChart {
public:
  static constexpr int kWidth = 720;
  static constexpr int kHeight = 300;

  static Image draw(const std::vector<CampaignReport::Summary>& levels);
};

}  // namespace sl
