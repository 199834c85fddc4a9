#pragma once
#include <string>

#include <glm/vec3.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Reflect.h"
#include "platform/ui/Text.h"

namespace sl {

// Shows the subtitles and sound captions of a level (see CaptionService), each on a dark backing
// that keeps it readable over any sky, and turns them on as the player's settings ("Subtitles",
// "SoundCaptions") say. A caption points toward its source from where the view faces now:
// "< Gunfire" to the left, "Gunfire >" to the right, "^ Gunfire" ahead, "v Gunfire" behind.
class CaptionBoard : public Component {
public:
  static void reflect(Reflect<CaptionBoard>& r);

  Ref<Text> txtSubtitle;
  // Shown with the subtitle; it holds txtSubtitle.
  Ref<GameObject> imgSubtitleBacking;
  Ref<Text> txtCaptions;
  Ref<GameObject> imgCaptionsBacking;

  // Within this many degrees of straight ahead (or behind) a source counts as ahead (behind).
  static constexpr float kAheadDegrees = 30.f;

  // The caption text with its arrow, for a source seen from a view at `eye` facing `forward`.
  static std::string pointed(const std::string& text, const glm::vec3& eye, const glm::vec3& forward,
                             const glm::vec3& source);

  void onCreate() override;
  void onLateUpdate() override;
};

}  // namespace sl
