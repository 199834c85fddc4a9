#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace sl {

// Finds the content folder and reads its settings (content/settings.json).
class ContentLocator {
public:
  // --content DIR when given, else a "content" folder beside the executable (an installed or
  // copied game), else the source tree's content/ (a build run from its tree).
  static std::filesystem::path find(const std::optional<std::filesystem::path>& override,
                                    const std::optional<std::filesystem::path>& executableDir);
  // The folder of the running executable, when the platform can say.
  static std::optional<std::filesystem::path> executableDir();

  // The "firstScene" of the content folder's settings.json: where a run starts. Throws
  // ContentError naming the file and the key when it is missing or not a scene name.
  static std::string firstScene();
};

}  // namespace sl
