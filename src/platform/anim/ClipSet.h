#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace sl {

struct AnimClip {
  std::string name;
  float lengthSeconds = 1.f;  // > 0
  bool loop = false;
};

// A character's named clips in the designer's order, for a ClipMixer. Immutable once loaded.
class ClipSet {
public:
  // `file` names the source in error messages; `name` is the asset name (the file's stem when
  // empty). Throws ContentError naming file, JSON path and what was expected.
  static ClipSet fromJson(const nlohmann::json& document, const std::string& file, const std::string& name = {});
  static ClipSet load(const std::filesystem::path& file);

  const std::string& name() const { return name_; }  // e.g. "TestBench"
  const std::string& file() const { return file_; }
  const std::vector<AnimClip>& clips() const { return clips_; }
  int clipIndex(const std::string& clipName) const;  // -1 when absent

private:
  std::string name_;
  std::string file_;
  std::vector<AnimClip> clips_;
};

}  // namespace sl
