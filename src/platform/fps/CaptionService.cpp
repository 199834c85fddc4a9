/*
 * Keeps one subtitle and a short list of captions, each with an expiry time that the getters
 * check.
 */
#include "platform/fps/CaptionService.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/engine/Time.h"

namespace sl {

void CaptionService::subtitle(const std::string& speaker, const std::string& text, float seconds) {
  if (!subtitlesOn || text.empty()) return;
  subtitle_ = Line{speaker + ": " + text, glm::vec3(0.f), Time::time() + std::max(seconds, kSubtitleSeconds)};
}

void CaptionService::caption(const std::string& text, const glm::vec3& source) {
  if (!captionsOn) return;
  const float until = Time::time() + kCaptionSeconds;
  // Expired lines go first, so they are neither renewed nor counted towards the limit.
  std::erase_if(captions_, [&](const Line& l) { return l.until <= Time::time(); });
  for (Line& line : captions_)
    if (line.text == text && glm::distance(line.source, source) <= 3.f) {
      line.source = source;
      line.until = until;
      return;
    }
  captions_.push_back({text, source, until});
  // A renewed line keeps its place, so the one dropped is the earliest added, not the one closest
  // to expiring.
  if (captions_.size() > kMostCaptions) captions_.erase(captions_.begin());
}

std::optional<std::string> CaptionService::currentSubtitle() const {
  if (!subtitle_ || subtitle_->until <= Time::time()) return std::nullopt;
  return subtitle_->text;
}

std::vector<CaptionService::Line> CaptionService::currentCaptions() const {
  std::vector<Line> lines;
  // Expired lines may still be stored until the next caption is posted, so they are filtered out
  // here.
  for (const Line& line : captions_)
    if (line.until > Time::time()) lines.push_back(line);
  return lines;
}

void CaptionService::clear() {
  subtitle_.reset();
  captions_.clear();
}

}  // namespace sl
