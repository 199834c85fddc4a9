#pragma once
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

namespace sl {

// --new-level NAME: a starter level for a designer to build on, written as the next level of
// the content folder's level list: content/templates/levels/levelObjN.json (N the next index)
// holding ground, a perch with cover at the player's start, one watcher, one patroller and two
// waves, and its name appended to content/assets/LevelList.json. It validates and plays as it
// stands. --list-levels prints the list.
class NewLevel {
public:
  // The starter level's file, its root object named `object`, shown in the menu as `name`.
  static nlohmann::json starter(const std::string& object, const std::string& name);

  // 0 once both files are written; 1 when the content cannot take the level (a broken list, a
  // file already in the new level's place, a name shown already), 2 for a name no menu can
  // show. Nothing is left half-written.
  static int write(const std::string& name, std::ostream& out, std::ostream& err);

  // One line per level of the list: "INDEX FILE NAME".
  static int list(std::ostream& out, std::ostream& err);
};

}  // namespace sl
