/*
 * Builds the text of the validator's findings: the level's index and name, the object's path, then
 * what was found, with points given in the level's own axes.
 */
#include "app/LevelUnderCheck.h"

#include <cstdio>

#include "platform/engine/GameObject.h"

namespace sl {

std::string LevelUnderCheck::pathOf(const GameObject& object) {
  std::string path = object.name();
  // Walks up to the root, putting each parent's name in front.
  for (const Transform* up = object.transform().parent(); up; up = up->parent())
    path = up->gameObject().name() + "/" + path;
  return path;
}

std::string LevelUnderCheck::finding(const GameObject& object, const std::string& what) const {
  return finding(pathOf(object) + ": " + what);
}

std::string LevelUnderCheck::finding(const std::string& what) const {
  return "level " + std::to_string(index) + " \"" + name + "\": " + what;
}

std::string units(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
  return text;
}

std::string localPoint(const LevelUnderCheck& level, glm::vec3 world) {
  // Without a level object the world point is shown unchanged.
  const glm::vec3 local = level.levelObj ? level.levelObj->transform().inverseTransformPoint(world) : world;
  return "(" + units(local.x) + ", " + units(local.y) + ", " + units(local.z) + ")";
}

}  // namespace sl
