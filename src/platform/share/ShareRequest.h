#pragma once
#include <string>

namespace sl {

// One thing to share: the sheet's title and the text (usually a link) passed on.
struct ShareRequest {
  std::string title;
  std::string text;
};

}  // namespace sl
