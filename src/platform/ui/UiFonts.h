#pragma once
#include <filesystem>
#include <string>
#include <vector>

struct ImFont;

namespace sl {

// The UI font in Dear ImGui's atlas at a few sizes, so labels of any size draw from a close
// size rather than a stretched one. Looks for content/fonts/UiFont.ttf (a game's own font), then
// Debian's DejaVu Sans, else uses ImGui's built-in font.
class UiFonts {
public:
  // Pixel heights the atlas holds.
  static constexpr float kSizes[] = {18.f, 36.f, 72.f};

  // Into the current ImGui context's atlas; call before the renderer builds the font texture
  // (or have it rebuilt). The candidates are tried in order; empty means the defaults above.
  void load(std::vector<std::filesystem::path> candidates = {});

  // The atlas font closest above `pixels` (the largest for bigger text).
  ImFont* pick(float pixels) const;
  // The file the font came from, or "built-in".
  const std::string& source() const { return source_; }

  static std::vector<std::filesystem::path> defaultCandidates();

private:
  std::vector<ImFont*> fonts_;
  std::string source_;
  // The font file the atlas reads glyphs from, kept while the atlas may rebuild.
  std::vector<char> fontFile_;
};

}  // namespace sl
