/*
 * Checks the names of a level list and turns each into the LevelEntry read straight from its level
 * file's JSON, without building the level's objects. Loading stops at the first bad name or
 * unreadable file. When it succeeds, entries_ runs parallel to levels, which is what lets the
 * controller's records and the menu be built by index.
 */
#include "level/LevelList.h"

#include <set>

#include "platform/engine/Content.h"

namespace sl {

void LevelList::afterLoad(LoadContext& context) {
  LoadContext::Step step(context, "levels");
  if (levels.empty()) context.fail("a level list needs at least one level");
  std::set<std::string> seen;
  entries_.clear();
  for (size_t i = 0; i < levels.size(); ++i) {
    LoadContext::Step item(context, i);
    // Names must be unique because the scene expansion uses each one as an object's id and as the
    // first part of its paths.
    if (!seen.insert(levels[i]).second) context.fail("level \"" + levels[i] + "\" is listed twice");
    if (!Content::isSafeName(levels[i]) || levels[i].find('/') != std::string::npos)
      context.fail("refused level name \"" + levels[i] + "\": a file name under content/templates/levels/");
    try {
      entries_.push_back(readEntry(levels[i]));
    } catch (const ContentError& error) {
      context.fail(std::string("level \"") + levels[i] + "\": " + error.what());
    }
  }
}

std::shared_ptr<const LevelEntry> LevelList::readEntry(const std::string& level) {
  const std::string name = templateOf(level);
  const Json file = Content::readJson("templates", name);
  LoadContext context(Content::displayPath("templates", name));
  if (file.is_object() && file.contains("components") && file["components"].is_array()) {
    const Json& components = file["components"];
    for (size_t i = 0; i < components.size(); ++i) {
      const Json& component = components[i];
      // The first LevelEntry on the root is the one used; later ones are not looked at.
      if (!component.is_object() || component.value("type", Json()) != "LevelEntry") continue;
      LoadContext::Step list(context, "components");
      LoadContext::Step item(context, i);
      auto entry = std::make_shared<LevelEntry>();
      typeInfoOf<LevelEntry>().readObject(entry.get(), component, context, {"type", "enabled"});
      return entry;
    }
  }
  context.fail(
      "a level file needs a \"LevelEntry\" component on its root object (its name, start, waves and "
      "menu entry)");
}

}  // namespace sl
