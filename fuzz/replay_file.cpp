// A replay file as a damaged download or a hand-made one may hold it: decoded, and when it
// decodes, its header applied to an engine and its first steps played, as --replay would.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "app/ReplayFile.h"
#include "app/ReplaySession.h"
#include "platform/engine/Engine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  sl::ReplayFile replay;
  try {
    replay = sl::ReplayFile::decode(std::string(reinterpret_cast<const char*>(data), size));
  } catch (const std::runtime_error&) {
    return 0;
  }
  // No scene to load: the header's settings and the steps' device changes are what is tried.
  replay.header.settings.erase("scene");
  replay.steps = std::min<std::uint64_t>(replay.steps, 120);
  sl::Engine engine;
  std::ostringstream out;
  sl::ReplaySession::playHeadless(engine, std::move(replay), out);
  return 0;
}
