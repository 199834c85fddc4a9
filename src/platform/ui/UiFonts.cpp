#include "platform/ui/UiFonts.h"

#include <imgui.h>

#include <array>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/engine/Content.h"
#include "platform/engine/Log.h"

namespace sl {

namespace {

// ImGui trusts a font file completely, so anything that is not a TrueType or OpenType file is
// turned away before it reaches the atlas.
bool looksLikeFont(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::array<char, 4> tag{};
  if (!in.read(tag.data(), tag.size())) return false;
  for (const char* known : {"\x00\x01\x00\x00", "true", "OTTO", "ttcf"})
    if (std::memcmp(tag.data(), known, 4) == 0) return true;
  return false;
}

std::vector<char> readWhole(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

std::vector<std::filesystem::path> UiFonts::defaultCandidates() {
  return {Content::directory() / "fonts" / "UiFont.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
}

void UiFonts::load(std::vector<std::filesystem::path> candidates) {
  if (candidates.empty()) candidates = defaultCandidates();
  // The UI owns the atlas: loading again replaces the fonts rather than adding more.
  ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
  atlas.Clear();
  // Rounding the height up to a power of two only adds empty rows, which the software renderer
  // keeps in memory as RGBA like the rest.
  atlas.Flags |= ImFontAtlasFlags_NoPowerOfTwoHeight;
  fonts_.clear();
  for (const std::filesystem::path& path : candidates) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) continue;
    if (!looksLikeFont(path)) {
      Log::warning("UI font " + path.string() + " is not a TrueType or OpenType file; trying the next");
      continue;
    }
    // One copy of the file serves every size; the atlas would otherwise keep one per size.
    fontFile_ = readWhole(path);
    for (float size : kSizes) {
      ImFontConfig config;
      config.OversampleH = 2;
      config.FontDataOwnedByAtlas = false;
      if (ImFont* font = atlas.AddFontFromMemoryTTF(fontFile_.data(), int(fontFile_.size()), size, &config))
        fonts_.push_back(font);
    }
    if (fonts_.size() == std::size(kSizes)) {
      source_ = path.string();
      return;
    }
    Log::warning("UI font " + path.string() + " cannot be read; trying the next");
    atlas.Clear();
    fonts_.clear();
  }
  for (float size : kSizes) {
    ImFontConfig config;
    config.SizePixels = size;
    fonts_.push_back(atlas.AddFontDefault(&config));
  }
  source_ = "built-in";
}

ImFont* UiFonts::pick(float pixels) const {
  for (ImFont* font : fonts_)
    if (font->FontSize >= pixels) return font;
  return fonts_.empty() ? nullptr : fonts_.back();
}

}  // namespace sl
