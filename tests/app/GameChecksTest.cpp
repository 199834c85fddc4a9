#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/DataValidator.h"
#include "app/Modules.h"
#include "platform/engine/Content.h"
#include "testing/ContentFolder.h"
#include "testing/EngineFixture.h"

namespace sl::testing {
namespace {

using Json = nlohmann::json;

Json& child(Json& object, const std::string& name) {
  for (Json& c : object["children"])
    if (c.value("name", "") == name) return c;
  throw std::runtime_error("no child " + name);
}

Json& component(Json& object, const std::string& type) {
  for (Json& c : object["components"])
    if (c.value("type", "") == type) return c;
  throw std::runtime_error("no component " + type);
}

Json box(const std::string& name, Json position, Json scale) {
  return {{"name", name},
          {"position", std::move(position)},
          {"scale", std::move(scale)},
          {"components",
           {{{"type", "MeshRenderer"}, {"mesh", "Box"}}, {{"type", "BoxCollider"}, {"navigationStatic", true}}}}};
}

// A copy of the shipped content, changed in code the way a designer's mistake changes it.
class ShippedContentCopy {
public:
  ShippedContentCopy() : shipped_(Content::directory()) {
    std::filesystem::copy(shipped_, copy_.path(), std::filesystem::copy_options::recursive);
  }

  void edit(const std::string& relative, const std::function<void(Json&)>& change) const {
    const std::filesystem::path file = copy_.path() / relative;
    Json json = Json::parse(std::ifstream(file));
    change(json);
    std::ofstream(file) << json.dump(2);
  }

private:
  std::filesystem::path shipped_;
  ContentFolder copy_;
};

constexpr const char* kBorderPost = "templates/levels/levelObj3.json";
constexpr const char* kRooftopRun = "templates/levels/levelObj1.json";

// A designer's perch without a ladder, over the start, and a hunter with a short weapon: it runs
// to the foot of the perch and stands under the floor the player stands on.
void perchWithoutLadder(Json& level) {
  Json& start = child(level, "levelStartPos");
  const Json at = start["position"];
  Json perch = {{"name", "Perch"}, {"position", at}, {"children", Json::array()}};
  const int corners[4][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
  for (int i = 0; i < 4; ++i)
    perch["children"].push_back(
        box("Leg" + std::to_string(i), {corners[i][0] * 1.8, 3.0, corners[i][1] * 1.8}, {0.3, 6.0, 0.3}));
  perch["children"].push_back(box("Platform", {0, 5.85, 0}, {4.4, 0.3, 4.4}));
  child(level, "Geometry")["children"].push_back(perch);
  start["position"] = {at[0], at[1].get<double>() + 6.0, at[2]};
  component(child(child(level, "waves1"), "enemies2"), "AI")["shootRange"] = 9;
}

// Walls round the rooftop start, higher than a standing eye.
void roofCoverAllRound(Json& level) {
  Json cover = {{"name", "RoofCover"}, {"position", child(level, "levelStartPos")["position"]}};
  cover["children"] = {box("North", {0, 1.2, 2.5}, {5.4, 2.4, 0.3}), box("South", {0, 1.2, -2.5}, {5.4, 2.4, 0.3}),
                       box("East", {2.5, 1.2, 0}, {0.3, 2.4, 5.4}), box("West", {-2.5, 1.2, 0}, {0.3, 2.4, 5.4})};
  child(level, "Geometry")["children"].push_back(cover);
}

// A sunken river bed between steep banks beyond the street's end, with a watcher down in it.
void soldierOnACutOffRiverBed(Json& level) {
  Json river = {{"name", "River"}, {"position", {0, 0, 190}}};
  river["children"] = {box("Bed", {0, -4.5, 0}, {30, 1, 8}), box("BankNear", {0, -1.5, -4.5}, {30, 6, 1}),
                       box("BankFar", {0, -1.5, 4.5}, {30, 6, 1})};
  child(level, "Geometry")["children"].push_back(river);
  child(child(level, "waves0"), "enemies0")["position"] = {0.0, -4.0, 190.0};
}

// A wave copied from the old scene-wide list, where soldiers were named from the scene's root.
void waveNamingAnotherLevelsSoldier(Json& level) {
  component(level, "LevelEntry")["waves"][0]["enemies"][1] = "levelObj2/waves0/enemies1";
}

// A chimney stood on the rooftop start.
void startInsideAChimney(Json& level) {
  child(level, "Geometry")["children"].push_back(
      box("Chimney", child(level, "levelStartPos")["position"], {1.0, 2.0, 1.0}));
}

// A soldier lifted into the air off the tower it stood on.
void soldierInTheAir(Json& level) {
  Json& position = child(child(level, "waves0"), "enemies0")["position"];
  position[1] = position[1].get<double>() + 5.0;
}

void menuPictureMissing(Json& level) { component(level, "LevelEntry")["levelImg"] = "Level66"; }

struct SilentFault {
  const char* name;
  const char* file;
  void (*change)(Json&);
  std::vector<std::string> findings;  // all that --validate-data says, in its order
};

class GameChecksTest : public EngineTest, public ::testing::WithParamInterface<SilentFault> {
protected:
  GameChecksTest() { registerModules(); }
};

// Faults that load and play but cannot be won, each found by name with nothing else said.
TEST_P(GameChecksTest, NamesTheLevelAndTheObjectOfASilentFault) {
  ShippedContentCopy content;
  content.edit(GetParam().file, GetParam().change);
  EXPECT_EQ(DataValidator::run().errors, GetParam().findings);
}

const std::string kRoofView =
    " (the view from the start meets levelObj1/Geometry/RoofCover/North); no shot draws it out";

INSTANTIATE_TEST_SUITE_P(
    ShippedLevels, GameChecksTest,
    ::testing::Values(
        SilentFault{"HunterUnderAPerch",
                    kBorderPost,
                    perchWithoutLadder,
                    {"level 3 \"Border Post\": levelObj3/waves1/enemies2: hunter: its route to the player ends at "
                     "(-8.0, 10.5, -4.8), where it cannot see the player, and no firing position within its "
                     "shootRange 9.0 sees the start; it never fires"}},
        SilentFault{"RoofCoverHidingTheField",
                    kRooftopRun,
                    roofCoverAllRound,
                    {"level 1 \"Rooftop Run\": levelObj1/waves0/enemies0: not seen from the start nor from a few "
                     "steps from it, and no soldier of its wave is" +
                         kRoofView,
                     "level 1 \"Rooftop Run\": levelObj1/waves0/enemies1: not seen from the start nor from a few "
                     "steps from it, and no soldier of its wave is" +
                         kRoofView,
                     "level 1 \"Rooftop Run\": levelObj1/waves1/enemies0: out of all reach: cut off on a piece of "
                     "the mesh no other soldier of the level uses, and seen from neither the start nor a few steps "
                     "from it (the view from the start meets levelObj1/Geometry/RoofCover/North)",
                     "level 1 \"Rooftop Run\": levelObj1/waves1/enemies1: not seen from the start nor from a few "
                     "steps from it, and no soldier of its wave is" +
                         kRoofView,
                     "level 1 \"Rooftop Run\": levelObj1/waves1/enemies2: not seen from the start nor from a few "
                     "steps from it, and no soldier of its wave is" +
                         kRoofView}},
        SilentFault{"SoldierOnACutOffRiverBed",
                    kRooftopRun,
                    soldierOnACutOffRiverBed,
                    {"level 1 \"Rooftop Run\": levelObj1/waves0/enemies0: out of all reach: cut off on a piece of "
                     "the mesh no other soldier of the level uses, and seen from neither the start nor a few steps "
                     "from it (the view from the start meets levelObj1/Geometry/Block4_7/Body)",
                     // Its wave's only soldier in sight was the one now in the river.
                     "level 1 \"Rooftop Run\": levelObj1/waves0/enemies1: not seen from the start nor from a few "
                     "steps from it, and no soldier of its wave is (the view from the start meets "
                     "levelObj1/Geometry/Block3_3/Body); no shot draws it out"}},
        SilentFault{"StartInsideAChimney",
                    kRooftopRun,
                    startInsideAChimney,
                    {"level 1 \"Rooftop Run\": levelObj1/levelStartPos: the player starts inside "
                     "levelObj1/Geometry/Chimney"}},
        SilentFault{"SoldierInTheAir",
                    kRooftopRun,
                    soldierInTheAir,
                    {"level 1 \"Rooftop Run\": levelObj1/waves0/enemies0: not on the walkable mesh at "
                     "(-18.0, 14.0, 34.0); it stays where it stands, Stranded"}},
        SilentFault{"MenuPictureMissing",
                    "templates/levels/levelObj5.json",
                    menuPictureMissing,
                    {"content/assets/LevelManager.json: level 5 \"Railyard\": no menu picture \"Level66\" "
                     "(neither made in code nor in content/sprites)"}},
        // A wave reaches only its own level's objects, so the slip is refused where the level loads.
        SilentFault{"WaveNamingAnotherLevelsSoldier",
                    kRooftopRun,
                    waveNamingAnotherLevelsSoldier,
                    {"content/scenes/GamePlay.json: /objects/24/components/0/levels/1/waves/0/enemies/1: reference "
                     "\"levelObj1/levelObj2/waves0/enemies1\": no child \"levelObj2\" under \"levelObj1\" (a copy "
                     "of content/templates/levels/levelObj1.json)"}}),
    [](const ::testing::TestParamInfo<SilentFault>& fault) { return fault.param.name; });

}  // namespace
}  // namespace sl::testing
