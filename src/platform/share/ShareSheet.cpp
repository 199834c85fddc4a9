#include "platform/share/ShareSheet.h"

#include <exception>

#include "platform/engine/Content.h"
#include "platform/engine/ContentError.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/share/DesktopLinks.h"
#include "platform/share/ShareWindow.h"

namespace sl {
namespace {

std::vector<ShareRequest>& recorded() {
  static std::vector<ShareRequest> requests;
  return requests;
}

// The open share window, so a new request replaces it instead of stacking windows.
Ref<ShareWindow>& openWindow() {
  static Ref<ShareWindow> window;
  return window;
}

}  // namespace

void ShareSheet::share(const ShareRequest& request) {
  recorded().push_back(request);
  Log::info("share: \"" + request.title + "\" \"" + request.text + "\"");
  bool copied = DesktopLinks::copyToClipboard(clipboardText(request));
  if (!Engine::hasCurrent()) return;
  if (ShareWindow* old = openWindow().get()) old->Close();
  try {
    // Straight from the content cache, so a missing or broken template throws its own reason.
    GameObject* made = instantiate(Template(Content::templateData(windowTemplate)));
    ShareWindow* window = made->getComponent<ShareWindow>();
    if (!window) {
      destroy(made);
      throw ContentError(Content::displayPath("templates", windowTemplate), "/components",
                         "expected a ShareWindow component");
    }
    window->show(request, copied);
    openWindow() = window;
  } catch (const ContentError& error) {
    // The request is still recorded and copied; only the window is missing.
    Log::warning(std::string("share: no share window: ") + error.what());
  }
}

const std::vector<ShareRequest>& ShareSheet::requests() { return recorded(); }
void ShareSheet::clearRequests() { recorded().clear(); }

std::string ShareSheet::clipboardText(const ShareRequest& request) { return request.title + "\n" + request.text; }

}  // namespace sl
