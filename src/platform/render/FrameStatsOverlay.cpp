/*
 * Shows the average and last frame times and the draw call count in a Dear ImGui panel that takes
 * no input.
 */
#include "platform/render/FrameStatsOverlay.h"

#include <imgui.h>

#include "platform/render/FrameStats.h"

namespace sl {

void FrameStatsOverlay::draw(const FrameStats& stats) {
  const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                                 ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing |
                                 ImGuiWindowFlags_NoNav | ImGuiWindowFlags_NoInputs;
  // The lower left corner: the play screen's counters and buttons sit along the top.
  ImGui::SetNextWindowPos(ImVec2(8, ImGui::GetIO().DisplaySize.y - 8), ImGuiCond_Always, ImVec2(0, 1));
  ImGui::SetNextWindowBgAlpha(0.55f);
  if (ImGui::Begin("##frame-stats", nullptr, flags)) {
    const float average = stats.averageMs();
    // An average of 20 ms reads as 50 fps; before any time is measured it is 0, and the test
    // avoids dividing by it.
    ImGui::Text("%.2f ms  (%.0f fps)", average, average > 0 ? 1000.f / average : 0.f);
    ImGui::Text("last %.2f ms", stats.frameMs());
    ImGui::Text("%d draw calls", stats.drawCalls());
  }
  // ImGui requires End after Begin whatever Begin returned.
  ImGui::End();
}

}  // namespace sl
