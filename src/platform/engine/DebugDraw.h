#pragma once
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/engine/EngineService.h"

namespace sl {

// Lines and labels in world space for the designers' debug views (colliders, the navigation
// mesh, soldiers' senses), gathered during a frame and drawn over its picture by the window.
// Headless runs gather them too, so tests can read what a view would show. Each frame starts
// empty: a view submits what it shows every frame (in its late step, after things moved).
class DebugDraw : public EngineService {
public:
  struct Line {
    glm::vec3 from;
    glm::vec3 to;
    glm::vec4 color;
  };
  struct Label {
    glm::vec3 at;
    std::string text;
    glm::vec4 color;
  };

  static constexpr ServicePhase phase = ServicePhase::DebugView;

  explicit DebugDraw(Engine&) {}

  void line(const glm::vec3& from, const glm::vec3& to, const glm::vec4& color);
  // Lines in pairs: two points per line.
  void lines(const std::vector<glm::vec3>& points, const glm::vec4& color);
  // A level ring of `segments` lines.
  void circle(const glm::vec3& center, float radius, const glm::vec4& color, int segments = 32);
  void label(const glm::vec3& at, std::string text, const glm::vec4& color);

  const std::vector<Line>& allLines() const { return lines_; }
  const std::vector<Label>& allLabels() const { return labels_; }

  void beforeUpdate(Engine&) override;

private:
  std::vector<Line> lines_;
  std::vector<Label> labels_;
};

}  // namespace sl
