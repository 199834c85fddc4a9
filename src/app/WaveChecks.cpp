/*
 * Looks for waves that a level cannot clear, and for shared lists that are too short or name
 * missing pictures. WaveChecks::run takes one level and goes through its waves in order, while
 * runLists looks across the whole game. Both append text to the caller's findings and carry on, so
 * a single pass can report several slips.
 */
#include "app/WaveChecks.h"

#include <map>
#include <memory>

#include "app/GameChecks.h"
#include "app/LevelUnderCheck.h"
#include "level/GameController.h"
#include "level/LevelManager.h"
#include "platform/engine/Content.h"
#include "platform/engine/ContentError.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/SpriteLibrary.h"

namespace sl {
namespace {

constexpr const char* kLevelList = "LevelManager";

// The index counts from 0 and the text from 1: index 2 gives "wave 3".
std::string waveLabel(const GameController::Wave& wave, int index) {
  return "wave " + std::to_string(index + 1) + " \"" + wave.name + "\"";
}

// The level whose object holds `object`, or none.
const LevelUnderCheck* ownerOf(const GameUnderCheck& game, const GameObject& object) {
  for (const LevelUnderCheck& level : game.levels)
    if (level.levelObj && object.transform().isChildOf(level.levelObj->transform())) return &level;
  return nullptr;
}

std::shared_ptr<const LevelManager> levelList(std::vector<std::string>& findings) {
  // ContentError is caught ahead of the general handler, so a list the file checks already report
  // gets no second finding here. A null result makes runLists skip the menu pictures.
  try {
    return std::dynamic_pointer_cast<const LevelManager>(Content::asset(kLevelList));
  } catch (const ContentError&) {
    // The file checks report the broken list itself.
    return nullptr;
  } catch (const std::exception& error) {
    findings.push_back(Content::displayPath("assets", kLevelList) + ": " + error.what());
    return nullptr;
  }
}

}  // namespace

void WaveChecks::run(const GameUnderCheck& game, const LevelUnderCheck& level, std::vector<std::string>& findings) {
  // The level's index picks its record in the controller; at() throws if the two lists do not
  // match.
  const GameController::Levels& record = game.controller->levels.at(static_cast<size_t>(level.index));
  // Kept across all waves of the level, so a soldier named twice shows up whether in one wave or
  // in two.
  std::map<const GameObject*, int> firstWave;
  for (size_t w = 0; w < record.waves.size(); ++w) {
    const GameController::Wave& wave = record.waves[w];
    const int index = static_cast<int>(w);
    if (wave.enemies.empty())
      findings.push_back(level.finding(waveLabel(wave, index) + " lists no soldier; it can never be cleared"));
    for (const Ref<GameObject>& enemy : wave.enemies) {
      const GameObject* object = enemy.get();
      if (!object) continue;
      const LevelUnderCheck* owner = ownerOf(game, *object);
      // Compares addresses, so `level` must be the element of game.levels itself; a copy would
      // make its own soldiers look foreign.
      if (owner != &level) {
        const std::string where =
            owner ? "a soldier of level " + std::to_string(owner->index) + " \"" + owner->name + "\""
                  : "outside every level";
        findings.push_back(level.finding(*level.levelObj, waveLabel(wave, index) + " names " +
                                                              LevelUnderCheck::pathOf(*object) + ", " + where +
                                                              "; the wave waits for a kill that cannot happen here"));
      }
      // emplace leaves an earlier entry alone, so the first wave stays on record: a soldier in
      // waves 1, 3 and 4 gives two findings, "1 and 3" and "1 and 4".
      auto [seen, fresh] = firstWave.emplace(object, index);
      if (!fresh)
        findings.push_back(level.finding(
            *object, "named twice, by " + waveLabel(record.waves[static_cast<size_t>(seen->second)], seen->second) +
                         " and " + waveLabel(wave, index) + "; one death counts once"));
    }
  }
}

void WaveChecks::runLists(const GameUnderCheck& game, std::vector<std::string>& findings) {
  const GameController& controller = *game.controller;
  // The picture lists serve every level, so the longest one sets the need: levels of 3, 5 and 4
  // waves ask for 5 entries in each list.
  size_t mostWaves = 0;
  for (const GameController::Levels& record : controller.levels) mostWaves = std::max(mostWaves, record.waves.size());
  if (controller.waveImages.size() < mostWaves || controller.waveGlowImages.size() < mostWaves)
    findings.push_back(std::string(GameChecks::kScene) + ": GameController has " +
                       std::to_string(controller.waveImages.size()) + " waveImages and " +
                       std::to_string(controller.waveGlowImages.size()) + " waveGlowImages, fewer than the " +
                       std::to_string(mostWaves) + " waves of its longest level");

  const std::shared_ptr<const LevelManager> list = levelList(findings);
  if (!list) return;
  const std::string listFile = Content::displayPath("assets", kLevelList);
  for (size_t i = 0; i < list->levels.size(); ++i) {
    const LevelManager::Levels& entry = list->levels[i];
    // Levels are numbered from 0 here, unlike the waves.
    const std::string label = listFile + ": level " + std::to_string(i) + " \"" + entry.name + "\"";
    // A level without a picture shows its button bare; one naming a missing picture is a slip.
    if (!entry.levelImg.empty() && !SpriteLibrary::exists(Content::directory() / "sprites", entry.levelImg))
      findings.push_back(label + ": no menu picture \"" + entry.levelImg +
                         "\" (neither made in code nor in content/sprites)");
  }
}

}  // namespace sl
