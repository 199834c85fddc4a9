// One picture file as the sprite library decodes it: a broken one is a runtime error, never a
// crash or an unbounded allocation.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "FuzzFolder.h"
#include "platform/render/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path file = sl::fuzz::scratch() / "Fuzz.png";
  sl::fuzz::writeFile(file, std::string_view(reinterpret_cast<const char*>(data), size));
  try {
    sl::Image::loadPng(file);
  } catch (const std::runtime_error&) {
  }
  return 0;
}
