#include "app/ContentWatch.h"

#include <filesystem>
#include <iomanip>
#include <optional>
#include <sstream>

#include "platform/engine/Console.h"
#include "platform/engine/Content.h"
#include "platform/engine/Log.h"

namespace sl {
namespace {

// How long ago the file (content/...) was written, when it still exists.
std::optional<double> secondsSinceWritten(const std::string& shown) {
  std::error_code error;
  const auto written =
      std::filesystem::last_write_time(Content::directory() / shown.substr(shown.find('/') + 1), error);
  if (error) return std::nullopt;
  return std::chrono::duration<double>(std::filesystem::file_time_type::clock::now() - written).count();
}

}  // namespace

void ContentWatch::poll() {
  const auto now = std::chrono::steady_clock::now();
  if (reloading_ || now < nextLook_) return;
  nextLook_ = now + kInterval;
  const std::vector<std::string> changed = Content::changedFiles();
  if (changed.empty()) return;
  for (const std::string& file : changed) Log::info("Changed: " + file);
  const std::optional<double> age = secondsSinceWritten(changed.front());
  reloading_ = true;
  try {
    Console::execute(console_, "reload");
    // What a designer waits from saving the file to seeing it, the figure --watch is for.
    if (age) {
      const double seconds = *age + std::chrono::duration<double>(std::chrono::steady_clock::now() - now).count();
      std::ostringstream line;
      line << std::fixed << std::setprecision(2) << "Reloaded " << seconds << " s after the change";
      Log::info(line.str());
    }
  } catch (const std::exception& error) {
    // The running scene stays, and the broken file was read: the next change to it tries again.
    Log::warning(std::string("reload: ") + error.what());
  }
  reloading_ = false;
  nextLook_ = std::chrono::steady_clock::now() + kInterval;
}

}  // namespace sl
