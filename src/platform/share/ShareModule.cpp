/*
 * Wires sharing into the engine and gives console scripts two checks on what was shared or opened.
 * Both checks compare a growing list with a mark of how far the previous check of that kind had
 * read, and throw CheckFailure unless exactly one new entry matches.
 */
#include "platform/share/ShareModule.h"

#include <mutex>

#include "platform/engine/Application.h"
#include "platform/engine/Console.h"
#include "platform/engine/ContentError.h"
#include "platform/engine/Log.h"
#include "platform/share/DesktopLinks.h"
#include "platform/share/ShareSheet.h"
#include "platform/share/ShareWindow.h"
#include "platform/share/StoreLinks.h"
#include "platform/share/StoreSettings.h"

namespace sl {
namespace {

using Args = std::vector<std::string>;

// Each check reads what arrived since the previous one of its kind.
size_t shareMark = 0;
size_t urlMark = 0;

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

void expectShare(ConsoleContext&, const Args& args) {
  Console::expectArgs(args, 2, 2);
  const std::vector<ShareRequest>& requests = ShareSheet::requests();
  // The list can shrink through ShareSheet::clearRequests; a mark past its end would make the
  // unsigned subtraction below wrap round, so counting restarts at 0.
  if (shareMark > requests.size()) shareMark = 0;
  size_t fresh = requests.size() - shareMark;
  std::string wanted = "one share request " + quoted(args[0]) + " " + quoted(args[1]);
  if (fresh != 1) throw CheckFailure(wanted, std::to_string(fresh) + " share requests");
  const ShareRequest& request = requests.back();
  // Moved before the comparison, so a request with the wrong text is used up. A wrong count leaves
  // the mark alone: with mark 2 and 4 requests, the next check sees 2 fresh ones again.
  shareMark = requests.size();
  if (request.title != args[0] || request.text != args[1])
    throw CheckFailure(wanted, "request " + quoted(request.title) + " " + quoted(request.text));
}

void expectUrl(ConsoleContext&, const Args& args) {
  Console::expectArgs(args, 1, 1);
  const std::vector<std::string>& opened = Application::openedUrls();
  if (urlMark > opened.size()) urlMark = 0;
  size_t fresh = opened.size() - urlMark;
  std::string wanted = "one link " + args[0];
  if (fresh != 1) throw CheckFailure(wanted, std::to_string(fresh) + " links opened");
  urlMark = opened.size();
  if (opened.back() != args[0]) throw CheckFailure(wanted, "link " + opened.back());
}

}  // namespace

void registerShareModule() {
  static std::once_flag once;
  std::call_once(once, [] {
    registerAsset<StoreSettings>();
    registerComponent<ShareWindow>();
    Application::setUrlOpener(DesktopLinks::open);
    // An exception leaving the lambda would keep the once_flag unset and skip the console commands
    // below, so unusable store settings cost only a warning.
    try {
      StoreLinks::applySettings();
    } catch (const ContentError& error) {
      Log::warning(std::string("store links: ") + error.what());
    }
    Console::addCommand("expect-share", "expect-share \"TITLE\" \"TEXT\"", expectShare);
    Console::addCommand("expect-url", "expect-url URL", expectUrl);
  });
}

}  // namespace sl
