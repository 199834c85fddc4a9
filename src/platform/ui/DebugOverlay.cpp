/*
 * Projects world-space debug lines and labels to the screen and adds them to ImGui's background
 * draw list. draw builds one Projector from the main camera, with its pose replaced when the
 * render service has an override, and uses it for both kinds. Lines that cross the near margin are
 * shortened, whereas a label behind it is dropped whole. Nothing is drawn without a camera, an
 * ImGui context or a drawable area.
 */
#include "platform/ui/DebugOverlay.h"

#include <algorithm>
#include <optional>

#include <imgui.h>
#include <glm/mat4x4.hpp>

#include "platform/engine/DebugDraw.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderService.h"

namespace sl {
namespace {

ImU32 colourOf(const glm::vec4& c) {
  return ImGui::ColorConvertFloat4ToU32(ImVec4(std::clamp(c.r, 0.f, 1.f), std::clamp(c.g, 0.f, 1.f),
                                               std::clamp(c.b, 0.f, 1.f), std::clamp(c.a, 0.f, 1.f)));
}

struct Projector {
  glm::mat4 viewProjection;
  glm::vec2 size;  // ImGui units

  // Needs a positive clip.w, which callers ensure first. Y is flipped because ImGui counts
  // downwards: an ndc y of 1 lands at 0 and -1 at size.y.
  ImVec2 toScreen(const glm::vec4& clip) const {
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    return ImVec2((ndc.x * 0.5f + 0.5f) * size.x, (0.5f - ndc.y * 0.5f) * size.y);
  }
  // The part of the line in front of the camera, on screen.
  std::optional<std::pair<ImVec2, ImVec2>> line(const glm::vec3& a, const glm::vec3& b) const {
    glm::vec4 ca = viewProjection * glm::vec4(a, 1.f);
    glm::vec4 cb = viewProjection * glm::vec4(b, 1.f);
    // Clip against the near plane (w > a small margin), so lines behind the eye are not mirrored.
    constexpr float kNear = 1e-3f;
    if (ca.w < kNear && cb.w < kNear) return std::nullopt;
    // Moves the hidden end along the line to where w equals kNear. With w of -1 and 3 the fraction
    // is 1.001 / 4, about 0.25, which gives w = 0.001. The mix is done before the divide by w,
    // while the points still lie on a straight line in clip space.
    if (ca.w < kNear) ca = glm::mix(ca, cb, (kNear - ca.w) / (cb.w - ca.w));
    else if (cb.w < kNear) cb = glm::mix(cb, ca, (kNear - cb.w) / (ca.w - cb.w));
    return std::make_pair(toScreen(ca), toScreen(cb));
  }
};

}  // namespace

void DebugOverlay::draw(Engine& engine, glm::ivec2 drawableSize) {
  const DebugDraw* debug = engine.findService<DebugDraw>();
  if (!debug || (debug->allLines().empty() && debug->allLabels().empty())) return;
  Camera* camera = Camera::main();
  if (!camera || !ImGui::GetCurrentContext() || drawableSize.x <= 0 || drawableSize.y <= 0) return;
  const ImVec2 display = ImGui::GetIO().DisplaySize;
  const float aspect = static_cast<float>(drawableSize.x) / static_cast<float>(drawableSize.y);
  CameraView view = camera->view();
  // Only the pose is replaced, in a local copy, so the projection still follows the main camera's
  // settings.
  if (const RenderService* render = engine.findService<RenderService>(); render && render->viewOverride()) {
    view.position = render->viewOverride()->position;
    view.rotation = render->viewOverride()->rotation;
  }
  const Projector projector{view.projection(aspect) * view.view(), glm::vec2(display.x, display.y)};
  ImDrawList& list = *ImGui::GetBackgroundDrawList();
  for (const DebugDraw::Line& line : debug->allLines())
    if (auto onScreen = projector.line(line.from, line.to))
      list.AddLine(onScreen->first, onScreen->second, colourOf(line.color), 1.5f);
  for (const DebugDraw::Label& label : debug->allLabels()) {
    const glm::vec4 clip = projector.viewProjection * glm::vec4(label.at, 1.f);
    if (clip.w <= 1e-3f) continue;
    const ImVec2 at = projector.toScreen(clip);
    const ImVec2 extent = ImGui::CalcTextSize(label.text.c_str());
    // Centres the text over the point, with its bottom edge resting on it.
    list.AddText(ImVec2(at.x - extent.x * 0.5f, at.y - extent.y), colourOf(label.color), label.text.c_str());
  }
}

}  // namespace sl
