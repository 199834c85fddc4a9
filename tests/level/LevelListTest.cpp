/*
 * Checks that a level list asset, which names level template files, supplies the same records to
 * two readers: the controller of a gameplay scene and the menu's LevelManager asset. The fixture
 * writes two level files, the list and the menu asset, and each test then loads a scene or an
 * asset and inspects what came out. Refused input is checked through the text of the ContentError,
 * which has to give the file and the JSON path. Loaded content is cached between loads, so the
 * caches are dropped before a rewritten list is read again.
 */
#include "level/LevelList.h"

#include <gtest/gtest.h>

#include <string>

#include "level/GameController.h"
#include "level/LevelManager.h"
#include "level/LevelPlayRegistration.h"
#include "level/TutorialRegistration.h"
#include "platform/engine/Console.h"
#include "platform/engine/Content.h"
#include "platform/engine/ContentError.h"
#include "testing/ContentFolder.h"
#include "testing/EngineFixture.h"

namespace sl::testing {
namespace {

// A level file: its LevelEntry (`entry` holds its fields after "type") and two soldiers.
std::string levelFile(const std::string& name, const std::string& entry) {
  // `entry` is pasted after a comma inside the component object, so it has to hold at least one
  // field and no outer braces. The enemy paths in an entry, such as "waves0/enemies1", are
  // relative to the root object built here.
  return R"({"name": ")" + name + R"(", "components": [{"type": "LevelEntry", )" + entry + R"(}],
    "children": [{"name": "levelStartPos", "position": [1, 2, 3]},
                 {"name": "waves0", "children": [{"name": "enemies0"}, {"name": "enemies1"}]}]})";
}

// Leaves out "levelRestartReward", so the menu test can see the default of 10 filled in.
constexpr const char* kDock =
    R"("name": "Dock", "waves": [{"name": "Wave 1", "enemies": ["waves0/enemies0", "waves0/enemies1"]}],
       "levelImg": "Level1", "star": 1, "levelReward": 100)";
// Names one of the file's two soldiers. A record with a single enemy therefore proves that the
// entry decides the wave, not the children found under "waves0".
constexpr const char* kRidge =
    R"("name": "Ridge", "waves": [{"name": "Wave 1", "enemies": ["waves0/enemies1"]}], "hitPointsBetweenWaves": 15,
       "star": 2, "levelReward": 150, "levelRestartReward": 15)";

// A gameplay scene whose levels come from the list; `controller` holds more of its fields.
std::string scene(const std::string& entry = R"({"levelList": "LevelList"})", const std::string& controller = "") {
  // `controller` follows the "type" field directly, so unless it is empty it has to begin with a
  // comma; `entry` is a whole JSON object.
  return R"({"objects": [)" + entry + R"(, {"name": "GameController", "components": [{"type": "GameController")" +
         controller + "}]}]}";
}

class LevelListTest : public EngineTest {
protected:
  // The component and asset types have to be registered before anything is loaded. The caches are
  // dropped last, so that assets of the same names from an earlier test are not served in place of
  // these files.
  LevelListTest() {
    registerLevelPlay();
    registerTutorialAndLevelList();
    content_.write("templates/levels/levelObj0.json", levelFile("levelObj0", kDock));
    content_.write("templates/levels/levelObj1.json", levelFile("levelObj1", kRidge));
    content_.write("assets/LevelList.json", R"({"type": "LevelList", "levels": ["levelObj0", "levelObj1"]})");
    content_.write("assets/LevelManager.json", R"({"type": "LevelManager", "levelList": "LevelList"})");
    Content::clearCaches();
  }
  // Keeps this test's assets from reaching the next one, which may use the same names.
  ~LevelListTest() override { Content::clearCaches(); }

  GameObject& object(const std::string& path) { return Console::resolve(engine(), path); }

  ContentFolder content_;
};

TEST_F(LevelListTest, LevelsArePlacedApartInListOrderAndTheControllerGetsEachFilesRecord) {
  // "childrenOf" adds scene objects under a placed level: "Tutorial" is not in the level file and
  // should appear below levelObj1.
  loadScene(scene(R"({"levelList": "LevelList", "childrenOf": {"levelObj1": [{"name": "Tutorial"}]}})"));
  EXPECT_EQ(object("levelObj0").transform().position(), glm::vec3(0.f));
  // The second level stands 400 units along x from the first, which keeps the two apart although
  // their files hold the same positions.
  EXPECT_EQ(object("levelObj1").transform().position(), glm::vec3(400.f, 0.f, 0.f));
  EXPECT_FALSE(object("levelObj1").activeSelf());
  EXPECT_NE(Console::tryResolve(engine(), "levelObj1/Tutorial"), nullptr);
  const auto& levels = object("GameController").getComponent<GameController>()->levels;
  ASSERT_EQ(levels.size(), 2u);
  EXPECT_EQ(levels[1].name, "Ridge");
  // Compares addresses: the relative names in the level file must lead to the objects of the
  // placed copy in this scene.
  EXPECT_EQ(levels[1].levelObj.get(), &object("levelObj1"));
  EXPECT_EQ(levels[1].levelStartPos.get(), &object("levelObj1/levelStartPos"));
  ASSERT_EQ(levels[1].waves.size(), 1u);
  ASSERT_EQ(levels[1].waves[0].enemies.size(), 1u);
  EXPECT_EQ(levels[1].waves[0].enemies[0].get(), &object("levelObj1/waves0/enemies1"));
  EXPECT_EQ(levels[1].hitPointsBetweenWaves, 15.f);
  EXPECT_EQ(levels[0].waves[0].enemies.size(), 2u);
}

TEST_F(LevelListTest, TheMenusListIsEachLevelFilesEntryInOrder) {
  // Content::asset returns a base pointer, so the cast gives null if the file produced some other
  // asset type.
  auto menu = std::dynamic_pointer_cast<LevelManager>(Content::asset("LevelManager"));
  ASSERT_TRUE(menu);
  ASSERT_EQ(menu->levels.size(), 2u);
  EXPECT_EQ(menu->levels[0].name, "Dock");
  EXPECT_EQ(menu->levels[0].levelImg, "Level1");
  // Neither level file mentions "unlock"; being first in the list is what opens Dock and leaves
  // Ridge locked.
  EXPECT_TRUE(menu->levels[0].unlock);
  EXPECT_EQ(menu->levels[1].name, "Ridge");
  EXPECT_FALSE(menu->levels[1].unlock);
  EXPECT_EQ(menu->levels[1].star, 2);
  EXPECT_EQ(menu->levels[1].levelReward, 150);
  EXPECT_EQ(menu->levels[1].levelRestartReward, 15);
  EXPECT_EQ(menu->levels[0].levelRestartReward, 10);  // the default, as a record of its own has
}

// Each broken list names the file and the place in it, and what to do (a scene naming the list
// names itself first).
TEST_F(LevelListTest, ABrokenListOrLevelFileIsRefusedNamingWhere) {
  // An empty `list` means the good list on disk is used and the fault lies in `scene`. `message`
  // is a part of the error text, not the whole of it.
  struct Case {
    const char* what;
    std::string list;
    std::string scene;
    std::string message;
  };
  const Case cases[] = {
      {"no levels", R"({"type": "LevelList", "levels": []})", scene(),
       "content/assets/LevelList.json: /levels: a level list needs at least one level"},
      {"a level twice", R"({"type": "LevelList", "levels": ["levelObj0", "levelObj0"]})", scene(),
       "content/assets/LevelList.json: /levels/1: level \"levelObj0\" is listed twice"},
      {"a missing file", R"({"type": "LevelList", "levels": ["levelObj0", "levelObj7"]})", scene(),
       "content/assets/LevelList.json: /levels/1: level \"levelObj7\": content/templates/levels/levelObj7.json"},
      {"a name leaving the folder", R"({"type": "LevelList", "levels": ["../MainMenu"]})", scene(),
       "content/assets/LevelList.json: /levels/0: refused level name \"../MainMenu\""},
      {"records written in the scene", "", scene(R"({"levelList": "LevelList"})", R"(, "levels": [])"),
       "(scene Test): /objects/1/components/0/levels: the levels come from the level list"},
      {"children for a level not listed", "", scene(R"({"levelList": "LevelList", "childrenOf": {"levelObj5": []}})"),
       "(scene Test): /objects/0/childrenOf/levelObj5: no level \"levelObj5\" in the level list"},
      {"an unknown key", "", scene(R"({"levelList": "LevelList", "position": [0, 0, 0]})"),
       "(scene Test): /objects/0/position: unknown key of a level list entry (known: levelList, childrenOf)"},
      {"not a level list", "", scene(R"({"levelList": "LevelManager"})"),
       "(scene Test): /objects/0/levelList: \"LevelManager\" is not a LevelList asset"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Cases with a fault in the scene skip this write and rely on the good list put back at the
    // end of the previous pass.
    if (!c.list.empty()) content_.write("assets/LevelList.json", c.list);
    // Without this the list parsed in the previous pass would be used again and the new text never
    // read.
    Content::clearCaches();
    try {
      loadScene(c.scene);
      // Records the failure without leaving the function, so the remaining cases still run.
      ADD_FAILURE() << "loaded";
    } catch (const ContentError& error) {
      // Searches within the text because an error met through a scene begins with the scene's own
      // place.
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    }
    content_.write("assets/LevelList.json", R"({"type": "LevelList", "levels": ["levelObj0", "levelObj1"]})");
  }
}

TEST_F(LevelListTest, ALevelFileWithoutItsEntryIsNamed) {
  // Replaces the good file before anything has been loaded, so no cache needs clearing here.
  content_.write("templates/levels/levelObj1.json", R"({"name": "levelObj1"})");
  try {
    Content::asset("LevelList");
    FAIL() << "loaded";
  } catch (const ContentError& error) {
    // The asset is loaded directly, with no scene in front, so the whole message can be compared.
    // It chains the list's file and place to the level file and the place in that.
    EXPECT_EQ(
        std::string(error.what()),
        "content/assets/LevelList.json: /levels/1: level \"levelObj1\": content/templates/levels/levelObj1.json: /: "
        "a level file needs a \"LevelEntry\" component on its root object (its name, start, waves and menu entry)");
  }
}

}  // namespace
}  // namespace sl::testing
