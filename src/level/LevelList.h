#pragma once
#include <memory>
#include <string>
#include <vector>

#include "level/LevelEntry.h"
#include "platform/engine/Asset.h"
#include "platform/engine/Reflect.h"

namespace sl {

// The ordered list of level files (content/assets/LevelList.json): index i of "levels" is the
// level index i everywhere (the persistent "SelectedLevel", the controller's records, the menu).
// Loading it reads every level file's LevelEntry.
class LevelList : public Asset {
public:
  // Level i sits at x = kLevelSpacing * i in "GamePlay": far enough apart that no level's
  // geometry reaches into its neighbour's.
  static constexpr float kLevelSpacing = 400.f;

  static void reflect(Reflect<LevelList>& r) { r.field("levels", &LevelList::levels); }

  // Level file names under content/templates/levels/, in level order.
  std::vector<std::string> levels;

  // One per name of `levels`, filled when the list is loaded.
  const std::vector<std::shared_ptr<const LevelEntry>>& entries() const { return entries_; }
  // The template a level's object is made from: "levels/NAME".
  static std::string templateOf(const std::string& level) { return "levels/" + level; }

  void afterLoad(LoadContext& context) override;

  // Reads the LevelEntry of the level file's root; throws ContentError naming the file.
  static std::shared_ptr<const LevelEntry> readEntry(const std::string& level);

private:
  std::vector<std::shared_ptr<const LevelEntry>> entries_;
};

}  // namespace sl
