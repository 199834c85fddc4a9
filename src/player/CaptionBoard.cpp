/*
 * Shows the current subtitle and sound captions, each with a backing that is visible only while
 * there is something to read. Every late update reads both from the caption service and, when
 * there is a main camera, marks each caption with the direction of its sound. Creation clears the
 * service and loads the player's settings first, then draws once, so nothing left from before
 * appears.
 */
#include "player/CaptionBoard.h"

#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

#include "core/GlobalValue.h"
#include "platform/engine/Engine.h"
#include "platform/fps/CaptionService.h"
#include "platform/render/Camera.h"

namespace sl {
namespace {

CaptionService& captions() { return Engine::current().service<CaptionService>(); }

void show(const Ref<GameObject>& backing, bool shown) {
  // Switches the object only on a change, as this is called every frame.
  if (backing && backing->activeSelf() != shown) backing->setActive(shown);
}

}  // namespace

void CaptionBoard::reflect(Reflect<CaptionBoard>& r) {
  r.field("txtSubtitle", &CaptionBoard::txtSubtitle)
      .field("imgSubtitleBacking", &CaptionBoard::imgSubtitleBacking)
      .field("txtCaptions", &CaptionBoard::txtCaptions)
      .field("imgCaptionsBacking", &CaptionBoard::imgCaptionsBacking);
}

std::string CaptionBoard::pointed(const std::string& text, const glm::vec3& eye, const glm::vec3& forward,
                                  const glm::vec3& source) {
  // On the ground plane: x right, z forward, so a positive angle lies to the right.
  const glm::vec3 to = source - eye;
  const float facing = std::atan2(forward.x, forward.z);
  // The remainder brings the difference into -180 to 180: facing 170 degrees with a source at -170
  // gives 20, to the right, and not -340.
  const float bearing = glm::degrees(std::remainder(std::atan2(to.x, to.z) - facing, 2.f * glm::pi<float>()));
  if (std::abs(bearing) <= kAheadDegrees) return "^ " + text;
  if (std::abs(bearing) >= 180.f - kAheadDegrees) return "v " + text;
  return bearing < 0.f ? "< " + text : text + " >";
}

void CaptionBoard::onCreate() {
  captions().clear();
  captions().subtitlesOn = GlobalValue::Subtitles();
  captions().captionsOn = GlobalValue::SoundCaptions();
  onLateUpdate();
}

void CaptionBoard::onLateUpdate() {
  const std::optional<std::string> subtitle = captions().currentSubtitle();
  // Without a subtitle the old text stays in place and the backing is hidden.
  if (txtSubtitle && subtitle) txtSubtitle->text = *subtitle;
  show(imgSubtitleBacking, subtitle.has_value());

  std::string lines;
  const Camera* view = Camera::main();
  for (const CaptionService::Line& line : captions().currentCaptions()) {
    if (!lines.empty()) lines += '\n';
    lines +=
        view ? pointed(line.text, view->transform().position(), view->transform().forward(), line.source) : line.text;
  }
  if (txtCaptions) txtCaptions->text = lines;
  show(imgCaptionsBacking, !lines.empty());
}

}  // namespace sl
