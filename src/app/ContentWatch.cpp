#include "app/ContentWatch.h"

#include "platform/engine/Console.h"
#include "platform/engine/Content.h"
#include "platform/engine/Log.h"

namespace sl {

void ContentWatch::poll() {
  const auto now = std::chrono::steady_clock::now();
  if (reloading_ || now < nextLook_) return;
  nextLook_ = now + kInterval;
  const std::vector<std::string> changed = Content::changedFiles();
  if (changed.empty()) return;
  for (const std::string& file : changed) Log::info("Changed: " + file);
  reloading_ = true;
  try {
    Console::execute(console_, "reload");
  } catch (const std::exception& error) {
    // The running scene stays, and the broken file was read: the next change to it tries again.
    Log::warning(std::string("reload: ") + error.what());
  }
  reloading_ = false;
  nextLook_ = std::chrono::steady_clock::now() + kInterval;
}

}  // namespace sl
