#pragma once
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/engine/EngineService.h"

namespace sl {

// What the player would otherwise only hear, as text: subtitles of the voices ("Soldier: ...")
// and captions of the sounds that matter to play (gunfire at the player, a near miss, footsteps
// close by) with where they came from. Each is off until the player's setting turns it on; while
// off, nothing posted is kept. Lines last in game time, so a paused game keeps them.
class CaptionService : public EngineService {
public:
  static constexpr ServicePhase phase = ServicePhase::Audio;
  static constexpr float kCaptionSeconds = 2.f;
  // A subtitle stays at least this long, however short its clip.
  static constexpr float kSubtitleSeconds = 2.f;
  static constexpr std::size_t kMostCaptions = 3;

  struct Line {
    std::string text;
    glm::vec3 source{0.f};
    float until = 0.f;
  };

  explicit CaptionService(Engine&) {}

  bool subtitlesOn = false;
  bool captionsOn = false;

  // "Speaker: text" for `seconds` (at least kSubtitleSeconds); a new one replaces the last.
  void subtitle(const std::string& speaker, const std::string& text, float seconds);
  // A caption for kCaptionSeconds. The same text from about the same place (within 3 units)
  // renews the line instead of adding another; beyond kMostCaptions the oldest goes.
  void caption(const std::string& text, const glm::vec3& source);

  // The lines in force now.
  std::optional<std::string> currentSubtitle() const;
  std::vector<Line> currentCaptions() const;
  void clear();

private:
  std::optional<Line> subtitle_;
  std::vector<Line> captions_;
};

}  // namespace sl
