#pragma once
#include <vector>

#include "platform/share/ShareRequest.h"

namespace sl {

// The platform's share sheet. On the desktop a small window of the game shows the request and
// its title and text are copied to the clipboard (when there is a desktop to copy to); every
// request is also recorded for the console and tests.
class ShareSheet {
public:
  ShareSheet() = delete;

  // Main thread. Replaces a share window still open.
  static void share(const ShareRequest& request);

  static const std::vector<ShareRequest>& requests();
  static void clearRequests();

  // What a share puts on the clipboard: the title, a line break, the text.
  static std::string clipboardText(const ShareRequest& request);
  static constexpr const char* windowTemplate = "ShareWindow";
};

}  // namespace sl
