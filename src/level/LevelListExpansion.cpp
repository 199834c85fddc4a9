/*
 * Rewrites a scene's JSON in place so that one level list entry becomes the level objects and the
 * controller's records. The entry is located first, its list is loaded and the replacement objects
 * are built aside, then the GameController components are filled, and only at the end is the entry
 * swapped out. Objects and records are both made in list order, so an index means the same level
 * in each. Bad input ends the work through the load context, which is stepped along so that the
 * message points at the offending place.
 */
#include "level/LevelListExpansion.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "level/LevelList.h"
#include "platform/engine/Content.h"

namespace sl {
namespace {

constexpr const char* kListKey = "levelList";
constexpr const char* kChildrenKey = "childrenOf";

// Paths in a level file start at the level's root, so each gets the level name in front to work
// from the scene: in level "levelObj0", "waves0/enemies1" becomes "levelObj0/waves0/enemies1".
// levelObj is the bare name, matching the id given in levelObjects.
Json controllerRecord(const std::string& level, const LevelEntry& entry) {
  const std::string root = level + "/";
  Json waves = Json::array();
  for (const LevelEntry::Wave& wave : entry.waves) {
    Json enemies = Json::array();
    for (const std::string& enemy : wave.enemies) enemies.push_back(root + enemy);
    waves.push_back({{"name", wave.name}, {"enemies", std::move(enemies)}});
  }
  return {{"name", entry.levelName},
          {"levelObj", level},
          {"levelStartPos", root + entry.levelStartPos},
          {"waves", std::move(waves)},
          {"hitPointsBetweenWaves", entry.hitPointsBetweenWaves}};
}

std::shared_ptr<LevelList> listNamed(const Json& name, LoadContext& context) {
  LoadContext::Step step(context, kListKey);
  if (!name.is_string()) context.expected("the name of a level list asset", name);
  std::shared_ptr<Asset> asset;
  try {
    asset = Content::asset(name.get<std::string>());
  } catch (const ContentError& error) {
    // The asset's own error is raised again here so that it is reported at the scene's levelList
    // key.
    context.fail(error.what());
  }
  auto list = std::dynamic_pointer_cast<LevelList>(asset);
  if (!list) context.fail("\"" + name.get<std::string>() + "\" is not a LevelList asset");
  return list;
}

Json levelObjects(const Json& entry, const LevelList& list, LoadContext& context) {
  for (auto& [key, value] : entry.items())
    if (key != kListKey && key != kChildrenKey) {
      LoadContext::Step step(context, key);
      context.fail("unknown key of a level list entry (known: levelList, childrenOf)");
    }
  const Json childrenOf = entry.value(kChildrenKey, Json::object());
  {
    LoadContext::Step step(context, kChildrenKey);
    if (!childrenOf.is_object()) context.expected("an object of child lists by level", childrenOf);
    for (auto& [level, children] : childrenOf.items()) {
      LoadContext::Step levelStep(context, level);
      // A misspelt level would otherwise be dropped silently, since the loop below looks children
      // up only by listed names.
      if (std::find(list.levels.begin(), list.levels.end(), level) == list.levels.end())
        context.fail("no level \"" + level + "\" in the level list");
    }
  }
  Json objects = Json::array();
  for (size_t i = 0; i < list.levels.size(); ++i) {
    const std::string& level = list.levels[i];
    // The level at index 2 lands at x = 400 * 2 = 800.
    Json object = {{"template", LevelList::templateOf(level)},
                   {"id", level},
                   {"active", false},
                   {"position", {LevelList::kLevelSpacing * static_cast<float>(i), 0, 0}}};
    if (childrenOf.contains(level)) object["children"] = childrenOf[level];
    objects.push_back(std::move(object));
  }
  return objects;
}

// Only the scene's top-level objects are searched. The list entry is still among them but is
// passed over, as levelObjects has already rejected a key such as "components" on it.
void fillController(Json& objects, const LevelList& list, LoadContext& context) {
  for (size_t o = 0; o < objects.size(); ++o) {
    Json& object = objects[o];
    if (!object.is_object() || !object.contains("components") || !object["components"].is_array()) continue;
    for (size_t c = 0; c < object["components"].size(); ++c) {
      Json& component = object["components"][c];
      if (!component.is_object() || component.value("type", Json()) != "GameController") continue;
      LoadContext::Step objectStep(context, o);
      LoadContext::Step components(context, "components");
      LoadContext::Step item(context, c);
      if (component.contains("levels")) {
        LoadContext::Step step(context, "levels");
        context.fail("the levels come from the level list; write them in the level files instead");
      }
      Json records = Json::array();
      for (size_t i = 0; i < list.levels.size(); ++i)
        records.push_back(controllerRecord(list.levels[i], *list.entries()[i]));
      component["levels"] = std::move(records);
    }
  }
}

}  // namespace

void expandLevelList(Json& scene, const std::string& file) {
  if (!scene.is_object() || !scene.contains("objects") || !scene["objects"].is_array()) return;
  Json& objects = scene["objects"];
  LoadContext context(file);
  context.setPointer("/objects");
  std::optional<size_t> at;
  for (size_t i = 0; i < objects.size(); ++i) {
    if (!objects[i].is_object() || !objects[i].contains(kListKey)) continue;
    LoadContext::Step step(context, i);
    if (at) context.fail("a second level list: a scene holds one");
    at = i;
  }
  if (!at) return;
  std::shared_ptr<LevelList> list;
  Json levels;
  {
    LoadContext::Step step(context, *at);
    list = listNamed(objects[*at][kListKey], context);
    levels = levelObjects(objects[*at], *list, context);
  }
  // Before the levels go in, so that a message's index is the file's.
  fillController(objects, *list, context);
  // The levels take the entry's place: with 4 objects, the entry at index 1 and 3 levels, the
  // levels end up at 1 to 3 and the two objects after the entry at 4 and 5.
  objects.erase(objects.begin() + static_cast<std::ptrdiff_t>(*at));
  objects.insert(objects.begin() + static_cast<std::ptrdiff_t>(*at), levels.begin(), levels.end());
}

}  // namespace sl
