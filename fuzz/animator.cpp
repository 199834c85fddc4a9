// One animator file read as an animation controller and as a clip set.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/anim/AnimatorController.h"
#include "platform/anim/ClipSet.h"
#include "platform/engine/JsonReader.h"
#include "platform/engine/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  sl::Log::setEchoToStderr(false);
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    // Text that fails to parse throws to the outer catch and reaches neither reader.
    const sl::Json document = sl::parseJsonWithinLimits(text, "content/animators/Fuzz.json");
    // The controller gets its own try because one document is rarely valid as both kinds: its
    // rejection must not keep the clip set reader from seeing the input.
    try {
      sl::AnimatorController::fromJson(document, "content/animators/Fuzz.json", "Fuzz");
    } catch (const sl::ContentError&) {
    }
    sl::ClipSet::fromJson(document, "content/animators/Fuzz.json", "Fuzz");
  } catch (const sl::ContentError&) {
  }
  return 0;
}
