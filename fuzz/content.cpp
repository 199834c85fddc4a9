// One content file read as a scene, a template and a data asset, beside the shipped content (so
// that it may name the shipped templates and assets). Content errors are the expected outcome;
// anything else escaping, or a sanitizer report, is a failure.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzFolder.h"
#include "app/Modules.h"
#include "platform/engine/Content.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"

namespace {

std::filesystem::path contentFolder() {
  const std::filesystem::path folder = sl::fuzz::scratch() / "content";
  std::filesystem::copy(std::filesystem::path(SIGHTLINE_SOURCE_DIR) / "content", folder,
                        std::filesystem::copy_options::recursive);
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  sl::Log::setEchoToStderr(false);
  sl::registerModules();
  sl::Content::setDirectory(contentFolder());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static sl::Engine engine;  // scenes are staged for the current engine
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const char* folder : {"scenes", "templates", "assets"})
    sl::fuzz::writeFile(sl::Content::directory() / folder / "Fuzz.json", text);
  sl::Content::clearCaches();
  try {
    sl::SceneManager::stage("Fuzz");
  } catch (const sl::ContentError&) {
  }
  try {
    sl::Content::templateData("Fuzz");
  } catch (const sl::ContentError&) {
  }
  try {
    sl::Content::asset("Fuzz");
  } catch (const sl::ContentError&) {
  }
  return 0;
}
