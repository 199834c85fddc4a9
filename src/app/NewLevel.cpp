/*
 * Adds a playable starter level to the content folder, and lists the levels already there. write
 * checks the name, loads the list to find duplicates and the next index, builds the level's JSON
 * with starter, then writes the template file and after it the list that names it. starter touches
 * no files; it joins the small builders' pieces into one object tree. Problems go to err and come
 * back as exit codes: 2 for a bad name, 1 for a clash or content that cannot be read or written.
 */
#include "app/NewLevel.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>

#include "level/LevelList.h"
#include "platform/engine/Content.h"
#include "platform/engine/ContentError.h"

namespace sl {
namespace {

using Json = nlohmann::json;

constexpr std::size_t kMaxNameBytes = 64;

Json lit(double r, double g, double b) { return {{"shader", "Lit"}, {"color", {r, g, b, 1.0}}}; }

// A box the soldiers walk on or around and the player's shots stop at.
Json block(const std::string& name, Json position, Json scale, Json material) {
  // The position is the box's centre and the scale its full size: the ground at y -0.5, 1.0 high,
  // has its top at 0, and the perch at 1.5, 3.0 high, has its top at 3.0, the height of
  // levelStartPos.
  return {{"name", name},
          {"position", std::move(position)},
          {"scale", std::move(scale)},
          {"components", Json::array({{{"type", "MeshRenderer"}, {"mesh", "Box"}, {"material", std::move(material)}},
                                      {{"type", "BoxCollider"}, {"navigationStatic", true}}})}};
}

// Each wave holds one soldier, so the name is the same for both and the wave's node tells them
// apart: waves0/enemies0 and waves1/enemies0.
Json soldier(Json position, float yaw, Json ai) {
  ai["type"] = "AI";
  // The first levels' gentle soldiers: they see and hear the perch, and hit softly.
  const Json tuning = {{"attackRange", 80},     {"listenRange", 75},   {"shootRange", 75},
                       {"delayShootTime", 0.7}, {"shotDuration", 0.6}, {"runSpeed", 4.5}};
  // update overwrites equal keys, so this tuning wins over a value the caller passed under the
  // same name.
  ai.update(tuning);
  return {{"template", "EnemySoldier"},
          {"name", "enemies0"},
          {"active", false},
          {"position", std::move(position)},
          {"rotation", {0, yaw, 0}},
          {"components", Json::array({std::move(ai),
                                      {{"type", "NpcAttack"},
                                       {"burstShots", 3},
                                       {"randomExtraShots", 2},
                                       {"damage", 4.0},
                                       {"baseInaccuracy", 1.0},
                                       {"inaccuracyPerUnit", 0.006},
                                       {"fireInterval", 0.18}},
                                      {{"type", "Damageable"}, {"initialHitPoints", 80}}})}};
}

// Writes beside the target and then renames, so a failed write leaves the old file as it was. The
// temporary is removed on either failure.
bool writeFile(const std::filesystem::path& file, const std::string& text, std::ostream& err) {
  std::filesystem::path temporary = file;
  temporary += ".tmp";
  {
    std::ofstream stream(temporary, std::ios::binary | std::ios::trunc);
    stream << text;
    // Flushing brings out errors still waiting in the buffer, such as a full disk; a file that did
    // not open fails here too.
    if (!stream.flush()) {
      err << "sightline: cannot write " << temporary.string() << '\n';
      std::error_code ignored;
      std::filesystem::remove(temporary, ignored);
      return false;
    }
  }
  std::error_code error;
  std::filesystem::rename(temporary, file, error);
  if (error) {
    err << "sightline: cannot write " << file.string() << ": " << error.message() << '\n';
    // This call reuses error, which is why its message is printed first.
    std::filesystem::remove(temporary, error);
    return false;
  }
  return true;
}

// Null means the reason has already been printed, so callers just return 1.
std::shared_ptr<LevelList> loadList(std::ostream& err) {
  try {
    auto list = std::dynamic_pointer_cast<LevelList>(Content::asset("LevelList"));
    if (!list) err << "sightline: " << Content::displayPath("assets", "LevelList") << " is not a LevelList asset\n";
    return list;
  } catch (const ContentError& error) {
    err << "sightline: " << error.what() << '\n';
    return nullptr;
  }
}

}  // namespace

Json NewLevel::starter(const std::string& object, const std::string& name) {
  Json geometry = Json::array({
      block("Ground", {0.0, -0.5, 60.0}, {120.0, 1.0, 160.0}, lit(0.4, 0.5, 0.3)),
      // The player's perch: its cover (1.2 high) hides a crouched player and lets a standing
      // eye (1.6) see over it.
      block("Perch", {0.0, 1.5, 0.0}, {6.0, 3.0, 6.0}, lit(0.5, 0.48, 0.44)),
      block("PerchCover", {0.0, 3.6, 2.7}, {5.0, 1.2, 0.5}, lit(0.45, 0.4, 0.3)),
      block("Wall", {12.0, 1.0, 52.0}, {8.0, 2.0, 0.6}, lit(0.55, 0.53, 0.5)),
      block("Shed", {-16.0, 1.5, 66.0}, {6.0, 3.0, 5.0}, lit(0.5, 0.4, 0.32)),
  });
  Json route = {
      {"name", "route0"},
      {"id", "route0"},
      {"components", Json::array({{{"type", "WaypointGroup"},
                                   {"wayPoints", {"route0/wp0", "route0/wp1", "route0/wp2", "route0/wp3"}}}})},
      {"children", Json::array()}};
  // The x and z of a 44 by 16 rectangle, whose first corner is also where wave 2's soldier stands.
  // It must stay on the ground box, which reaches from z -20 to 140 and from x -60 to 60.
  const float corners[4][2] = {{-24.0f, 80.0f}, {20.0f, 80.0f}, {20.0f, 96.0f}, {-24.0f, 96.0f}};
  for (int i = 0; i < 4; ++i)
    route["children"].push_back(
        {{"name", "wp" + std::to_string(i)}, {"position", {corners[i][0], 0.0, corners[i][1]}}});
  // The paths in this entry repeat the names of child nodes built below, so renaming a node means
  // changing both places.
  Json entry = {{"type", "LevelEntry"},
                {"name", name},
                {"levelStartPos", "levelStartPos"},
                {"waves", Json::array({{{"name", "Wave 1"}, {"enemies", {"waves0/enemies0"}}},
                                       {{"name", "Wave 2"}, {"enemies", {"waves1/enemies0"}}}})},
                {"star", 1},
                {"levelReward", 100},
                {"levelRestartReward", 10}};
  return {{"name", object},
          {"components", Json::array({entry})},
          {"children",
           Json::array({
               {{"name", "Sun"},
                {"rotation", {45, -40, 0}},
                {"components", Json::array({{{"type", "Light"},
                                             {"color", {1.0, 0.97, 0.9, 1.0}},
                                             {"intensity", 1.1},
                                             {"shadowStrength", 0.8},
                                             {"shadowDistance", 60}}})}},
               {{"name", "Atmosphere"},
                {"components", Json::array({{{"type", "Atmosphere"},
                                             {"ambient", {0.38, 0.42, 0.46, 1.0}},
                                             {"skyTop", {0.3, 0.52, 0.82, 1.0}},
                                             {"skyHorizon", {0.78, 0.84, 0.88, 1.0}},
                                             {"skyGround", {0.3, 0.34, 0.24, 1.0}},
                                             {"fog", true},
                                             {"fogColor", {0.72, 0.8, 0.86, 1.0}},
                                             {"fogStart", 90},
                                             {"fogEnd", 360}}})}},
               {{"name", "Geometry"}, {"children", geometry}},
               {{"name", "levelStartPos"},
                {"position", {0.0, 3.0, 0.0}},
                {"children",
                 Json::array({{{"template", "props/AmmoBox"}, {"name", "AmmoBox"}, {"position", {0.8, 0.2, 0.25}}}})}},
               route,
               // Wave 1 stands watch in the open; wave 2 walks its round behind the shed.
               {{"name", "waves0"},
                {"children",
                 Json::array({soldier({6.0, 0.0, 60.0}, 180.0f, {{"standWatch", true}, {"walkOnPatrol", false}})})}},
               {{"name", "waves1"},
                {"children", Json::array({soldier({-24.0, 0.0, 80.0}, 90.0f, {{"waypointGroup", "route0"}})})}},
           })}};
}

int NewLevel::write(const std::string& name, std::ostream& out, std::ostream& err) {
  // A name of 64 bytes passes and one of 65 does not; a UTF-8 letter outside ASCII uses two or
  // more. Taking each byte as unsigned keeps those above 0x7f from turning negative and looking
  // like control characters.
  if (name.empty() || name.size() > kMaxNameBytes ||
      std::any_of(name.begin(), name.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; })) {
    err << "sightline: --new-level: a level's name is 1 to " << kMaxNameBytes
        << " bytes of text without control characters\n";
    return 2;
  }
  const std::shared_ptr<LevelList> list = loadList(err);
  if (!list) return 1;
  // levels and entries() share their indexes. The comparison is exact, so names that differ in
  // case count as different.
  for (size_t i = 0; i < list->entries().size(); ++i)
    if (list->entries()[i]->levelName == name) {
      err << "sightline: --new-level: level " << i << " (" << list->levels[i] << ") is named \"" << name
          << "\" already\n";
      return 1;
    }
  // The count gives the next number: with levelObj0 to levelObj4 listed, the new one is levelObj5.
  const std::string object = "levelObj" + std::to_string(list->levels.size());
  const std::string levelName = LevelList::templateOf(object);
  const std::filesystem::path levelFile = Content::directory() / "templates" / (levelName + ".json");
  const std::filesystem::path listFile = Content::directory() / "assets" / "LevelList.json";
  std::error_code error;
  // Stops before a level file that has this number but is not listed would be overwritten.
  if (std::filesystem::exists(levelFile, error)) {
    err << "sightline: --new-level: " << Content::displayPath("templates", levelName)
        << " exists already but is not in the level list; add it there or move it away\n";
    return 1;
  }
  Json listJson;
  try {
    // Read as plain JSON, so that appending one name carries the file's other values over.
    listJson = Content::readJson("assets", "LevelList");
  } catch (const ContentError& e) {
    err << "sightline: " << e.what() << '\n';
    return 1;
  }
  listJson["levels"].push_back(object);
  std::filesystem::create_directories(levelFile.parent_path(), error);
  // The level goes first, so the list does not name a file that is yet to be written.
  if (!writeFile(levelFile, starter(object, name).dump(2) + "\n", err)) return 1;
  if (!writeFile(listFile, listJson.dump(2) + "\n", err)) {
    // Without this, a second try would stop at the check for an existing file.
    std::filesystem::remove(levelFile, error);
    return 1;
  }
  // The loaded list was not changed here, so its size is still the new level's index.
  out << "level " << list->levels.size() << " \"" << name << "\": wrote "
      << Content::displayPath("templates", levelName) << " and added it to "
      << Content::displayPath("assets", "LevelList") << '\n';
  return 0;
}

int NewLevel::list(std::ostream& out, std::ostream& err) {
  const std::shared_ptr<LevelList> levels = loadList(err);
  if (!levels) return 1;
  // The number printed is the level's place in the list, counted from 0 as in the message write
  // prints.
  for (size_t i = 0; i < levels->levels.size(); ++i)
    out << i << ' ' << levels->levels[i] << ' ' << levels->entries()[i]->levelName << '\n';
  return 0;
}

}  // namespace sl
