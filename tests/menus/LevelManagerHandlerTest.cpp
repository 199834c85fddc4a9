/*
 * Opens a level-selection screen over a JSON list of levels and checks the buttons it builds, the
 * unlock state it stores and the scenes it leads to. The fixture constructor writes the lists, the
 * button template and the target scenes; loadScreen then builds a scene around one of the lists
 * and runs a frame. Tests click by console path and read the outcome from GlobalValue, Prefs and
 * the scene manager. A value the screen should open with has to be stored before loadScreen, and a
 * scene change shows only after a further frame.
 */
#include "menus/LevelManagerHandler.h"

#include "MenuFixture.h"
#include "core/GlobalValue.h"
#include "level/LevelManager.h"
#include "menus/LevelButtonHandler.h"
#include "platform/engine/Console.h"
#include "platform/engine/Content.h"
#include "platform/store/Prefs.h"
#include "platform/ui/UiImage.h"

namespace sl {
namespace {

// Level selection over a list whose records differ in stars and unlock state, with buttons of
// three star markers.
class LevelManagerHandlerTest : public testing::MenuTest {
protected:
  LevelManagerHandlerTest() {
    // The star counts 3, 2, 0, 1 and 5 cover a full, a partial and an empty row, and one count
    // above the three markers. No record mentions unlock, so the unlocked state the tests expect
    // is not written in the list.
    writeContent("assets/Levels.json", R"({"type": "LevelManager", "levels": [
      {"name": "Harbour", "levelImg": "Level1", "star": 3}, {"name": "Ridge", "levelImg": "Level2", "star": 2},
      {"name": "Depot", "levelImg": "Level3", "star": 0}, {"name": "Bridge", "levelImg": "Level4", "star": 1},
      {"name": "Tower", "levelImg": "Level5", "star": 5}]})");
    writeContent("assets/NoLevels.json", R"({"type": "LevelManager", "levels": []})");
    // The component fields refer to the children by id, and the order of "stars" decides which
    // marker shows first.
    writeContent("templates/levelBtnTemplate.json", R"({"name": "levelBtnTemplate",
      "components": [{"type": "LevelButtonHandler", "txtName": "txtName", "levelButtonObj": "levelButtonObj",
        "imgLock": "imgLock", "stars": ["star1", "star2", "star3"]}],
      "children": [{"id": "levelButtonObj", "name": "levelButtonObj", "components": [{"type": "UiImage"}, {"type": "Button"}]},
        {"id": "txtName", "name": "txtName", "components": [{"type": "Text"}]},
        {"id": "imgLock", "name": "imgLock", "components": [{"type": "UiImage"}]},
        {"id": "star1", "name": "star1"}, {"id": "star2", "name": "star2"}, {"id": "star3", "name": "star3"}]})");
    // The two target scenes hold a single object each: they only have to exist so that a scene
    // change can complete and its name be read.
    writeContent("scenes/Loading.json", R"({"objects": [{"name": "Loader"}]})");
    writeContent("scenes/CharacterSelection.json", R"({"objects": [{"name": "Screen"}]})");
  }

  // The list name is spliced into the handler's "manager" field, so it must match an assets file
  // written by the constructor.
  void loadScreen(const std::string& list = "Levels") {
    loadScene(R"({"objects": [)" + soundManagerObject() + R"(,
      {"id": "levelContainer", "name": "levelContainer"},
      {"id": "btnPlay", "name": "btnPlay", "components": [{"type": "Button"}]},
      {"id": "btnBack", "name": "btnBack", "components": [{"type": "Button"}]},
      {"id": "txtCoins", "name": "txtCoins", "components": [{"type": "Text"}]},
      {"name": "LevelManagerHandler", "components": [{"type": "LevelManagerHandler", "manager": ")" +
                  list + R"(",
        "levelContainer": "levelContainer", "levelBtnTemplate": "levelBtnTemplate",
        "btnPlay": "btnPlay", "btnBack": "btnBack", "txtCoins": "txtCoins"}]}]})",
              "LevelSelection");
    frames(1);
  }
  // The cast is dereferenced unchecked, so "Levels" has to exist in the content folder. Tests see
  // the unlock flags the screen set because both work on the same loaded asset.
  LevelManager& levels() { return *std::dynamic_pointer_cast<LevelManager>(Content::asset("Levels")); }
  // The index counts from 0: button(2) is "levelContainer/levelBtnTemplate2", the third level.
  std::string button(int index) { return "levelContainer/levelBtnTemplate" + std::to_string(index); }
};

TEST_F(LevelManagerHandlerTest, EveryLevelIsUnlockedAndGetsItsButton) {
  // A stored 0 marks level 3 as locked beforehand, so the 1 expected below shows that opening the
  // screen overwrites it.
  Prefs::setInt(GlobalValue::LevelKey(3), 0);
  loadScreen();
  EXPECT_EQ(engine().findAny("levelContainer")->transform().childCount(), 5u);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE("level " + std::to_string(i));
    EXPECT_EQ(Prefs::getInt(GlobalValue::LevelKey(i)), 1);
    EXPECT_TRUE(levels().levels[static_cast<size_t>(i)].unlock);
    EXPECT_TRUE(clickable(button(i) + "/levelButtonObj"));
    EXPECT_FALSE(active(button(i) + "/imgLock"));
    EXPECT_EQ(text(button(i) + "/txtName"), levels().levels[static_cast<size_t>(i)].name);
    // Pictures count from 1 while buttons count from 0, so button 0 shows "Level1" and button 4
    // shows "Level5".
    EXPECT_EQ(Console::resolve(engine(), button(i) + "/levelButtonObj").getComponent<UiImage>()->sprite,
              "Level" + std::to_string(i + 1));
  }
  // Index 5 is one past the last of the five levels; its key still reads 0, so unlocking stops at
  // the end of the list.
  EXPECT_EQ(Prefs::getInt(GlobalValue::LevelKey(5)), 0) << "only the levels of the list";
}

// One level index with the expected visibility of its three markers, in marker order. PrintTo
// gives a failing case a readable name.
struct StarCase {
  int level;
  std::vector<bool> shown;
  friend void PrintTo(const StarCase& c, std::ostream* os) { *os << "level " << c.level; }
};

class StarMarkerTest : public LevelManagerHandlerTest, public ::testing::WithParamInterface<StarCase> {};

// The first `star` markers show; more stars than markers show them all.
TEST_P(StarMarkerTest, ShowsTheFirstStarMarkers) {
  loadScreen();
  for (size_t m = 0; m < 3; ++m)
    EXPECT_EQ(active(button(GetParam().level) + "/star" + std::to_string(m + 1)), GetParam().shown[m])
        << "marker " << m;
}

// The rows follow the star counts of the "Levels" list: level 1 has 2 stars and shows true, true,
// false; level 4 has 5 and shows all three.
INSTANTIATE_TEST_SUITE_P(Levels, StarMarkerTest,
                         ::testing::Values(StarCase{0, {true, true, true}}, StarCase{1, {true, true, false}},
                                           StarCase{2, {false, false, false}}, StarCase{3, {true, false, false}},
                                           StarCase{4, {true, true, true}}),
                         [](const auto& row) { return "Level" + std::to_string(row.param.level); });

TEST_F(LevelManagerHandlerTest, LastClickedLevelIsStoredBeforeLoadingStarts) {
  loadScreen();
  // Two different levels are clicked so that the later click has to replace the earlier one: 1 is
  // stored first, then 3.
  click(button(1) + "/levelButtonObj");
  click(button(3) + "/levelButtonObj");
  EXPECT_EQ(GlobalValue::SelectedLevel(), 3);
  click("btnPlay");
  EXPECT_EQ(heard("ButtonClick"), 1);
  // The click only asks for the new scene; the frame carries the change out.
  frames(1);
  EXPECT_EQ(engine().scenes().activeSceneName(), "Loading");
  EXPECT_EQ(GlobalValue::SelectedLevel(), 3);
}

TEST_F(LevelManagerHandlerTest, BackKeepsTheClickedLevel) {
  // 4 is stored first, so the 2 read at the end can only come from the click and not from what was
  // there before.
  GlobalValue::SetSelectedLevel(4);
  loadScreen();
  click(button(2) + "/levelButtonObj");
  click("btnBack");
  frames(1);
  EXPECT_EQ(engine().scenes().activeSceneName(), "CharacterSelection");
  EXPECT_EQ(GlobalValue::SelectedLevel(), 2);
}

TEST_F(LevelManagerHandlerTest, PlayWithoutAClickUsesTheStoredLevel) {
  // With no level clicked, the stored 4 has to survive both the opening of the screen and the Play
  // click.
  GlobalValue::SetSelectedLevel(4);
  loadScreen();
  click("btnPlay");
  frames(1);
  EXPECT_EQ(engine().scenes().activeSceneName(), "Loading");
  EXPECT_EQ(GlobalValue::SelectedLevel(), 4);
}

TEST_F(LevelManagerHandlerTest, LockedButtonShowsItsLockAndIgnoresClicks) {
  loadScreen();
  auto* handler = Console::resolve(engine(), button(2)).getComponent<LevelButtonHandler>();
  // The screen unlocks every level of its list, so the locked state is set on the button directly.
  // Level 2 has no stars in the list, so a visible star1 proves that the 1 passed here is applied
  // even to a locked button.
  handler->SetValues("Depot", false, 1);
  EXPECT_TRUE(active(button(2) + "/imgLock"));
  EXPECT_FALSE(clickable(button(2) + "/levelButtonObj"));
  EXPECT_TRUE(active(button(2) + "/star1"));
}

TEST_F(LevelManagerHandlerTest, EmptyListBuildsNoButtonsButStillUnlocksTheFirstLevel) {
  loadScreen("NoLevels");
  EXPECT_EQ(engine().findAny("levelContainer")->transform().childCount(), 0u);
  // The unlocking of level 0 does not depend on a record being there for it.
  EXPECT_EQ(Prefs::getInt(GlobalValue::LevelKey(0)), 1);
}

TEST_F(LevelManagerHandlerTest, CoinTotalIsTheOneAtOpening) {
  GlobalValue::SetTotalCoins(300);
  loadScreen();
  // The total changes after the label was filled; two frames later it still reads 300, so this
  // screen does not poll the store as the main menu does.
  GlobalValue::SetTotalCoins(310);
  frames(2);
  EXPECT_EQ(text("txtCoins"), "300");
}

}  // namespace
}  // namespace sl
