/*
 * Checks a screen that shows one character of a list as a model, with arrows and a button per
 * character to browse, and Select or Back to leave. The fixture writes lists, templates and scenes
 * as content files, and loadScreen builds the screen that refers to them by name. The choice,
 * coins and ownership are stored values outside the scene, so tests set the choice and coins
 * before loadScreen. Browsing moves the handler's selectedIndex and model but leaves the stored
 * choice alone until Select is pressed.
 */
#include "menus/CharacterSelectionHandler.h"

#include "MenuFixture.h"
#include "core/GlobalValue.h"
#include "menus/CharacterSelection.h"
#include "platform/engine/Content.h"
#include "platform/store/Prefs.h"

namespace sl {
namespace {

// Character selection over lists of three characters (one free, two priced) and of one.
class CharacterSelectionHandlerTest : public testing::MenuTest {
protected:
  CharacterSelectionHandlerTest() {
    for (const char* name : {"Alpha", "Bravo", "Charlie"})
      writeContent(std::string("templates/") + name + ".json", std::string(R"({"name": ")") + name + R"("})");
    writeContent("assets/Three.json", R"({"type": "CharacterSelection", "characters": [
      {"name": "Alpha", "characterTemplate": "Alpha", "price": 0},
      {"name": "Bravo", "characterTemplate": "Bravo", "price": 1500},
      {"name": "Charlie", "characterTemplate": "Charlie", "price": 4000}]})");
    writeContent("assets/One.json", R"({"type": "CharacterSelection", "characters": [
      {"name": "Alpha", "characterTemplate": "Alpha", "price": 250}]})");
    writeContent("templates/characterButtonTemplate.json", R"({"name": "characterButtonTemplate",
      "components": [{"type": "CharacterButton", "btnCharacter": "btnCharacter"}],
      "children": [{"id": "btnCharacter", "name": "btnCharacter", "components": [{"type": "Button"}]}]})");
    writeContent("scenes/LevelSelection.json", R"({"objects": [{"name": "Screen"}]})");
    writeContent("scenes/MainMenu.json", R"({"objects": [{"name": "Screen"}]})");
  }

  // Call it after storing the choice and coins: the single frame lets the handler start and read
  // them.
  void loadScreen(const std::string& list = "Three") {
    loadScene(R"({"objects": [)" + soundManagerObject() + R"(,
      {"id": "spawnPos", "name": "spawnPos", "position": [1, 0, 4], "rotation": [0, 180, 0]},
      {"id": "characterButtonContainer", "name": "characterButtonContainer"},
      {"id": "btnSelect", "name": "btnSelect", "components": [{"type": "Button"}]},
      {"id": "btnBack", "name": "btnBack", "components": [{"type": "Button"}]},
      {"id": "txtTotalCoins", "name": "txtTotalCoins", "components": [{"type": "Text"}]},
      {"id": "txtPlayerPrice", "name": "txtPlayerPrice", "components": [{"type": "Text"}]},
      {"name": "CharacterSelectionHandler", "components": [{"type": "CharacterSelectionHandler",
        "characterSelection": ")" +
                  list + R"(", "spawnPos": "spawnPos",
        "characterButtonContainer": "characterButtonContainer", "characterButtonTemplate": "characterButtonTemplate",
        "btnSelect": "btnSelect", "btnBack": "btnBack", "txtTotalCoins": "txtTotalCoins",
        "txtPlayerPrice": "txtPlayerPrice"}]}]})",
              "CharacterSelection");
    frames(1);
  }
  CharacterSelectionHandler& handler() {
    return *engine().findAny("CharacterSelectionHandler")->getComponent<CharacterSelectionHandler>();
  }
  // The asset found here is the one the handler was given by name, so unlock flags set by the
  // screen can be read from it. The reference relies on Content keeping the asset, as the local
  // pointer ends with the call.
  CharacterSelection& list(const std::string& name = "Three") {
    return *std::dynamic_pointer_cast<CharacterSelection>(Content::asset(name));
  }
  // A missing model gives "(none)", so a comparison fails with a readable name instead of a null
  // access.
  std::string shownModel() { return handler().character ? handler().character->name() : "(none)"; }
};

TEST_F(CharacterSelectionHandlerTest, EveryCharacterIsOwnedAndSelectableWhenShown) {
  loadScreen();
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE("character " + std::to_string(i));
    // The key says weapon, but here it holds whether character i is owned. Loading the screen
    // leaves 1 there even for the priced ones.
    EXPECT_EQ(Prefs::getInt(GlobalValue::UnlockWeaponKey(i)), 1);
    EXPECT_TRUE(list().characters[static_cast<size_t>(i)].unlock);
    handler().CharacterButtonClick(i);
    EXPECT_TRUE(active("btnSelect"));
  }
}

TEST_F(CharacterSelectionHandlerTest, ShowsTheStoredCharacterAtTheSpawnSpotWithItsPrice) {
  GlobalValue::SetSelectedCharacter(1);
  GlobalValue::SetTotalCoins(900);
  loadScreen();
  EXPECT_EQ(shownModel(), "Bravo");
  EXPECT_EQ(text("txtPlayerPrice"), "1500");
  EXPECT_EQ(text("txtTotalCoins"), "900");
  // The Bravo template sets no position or rotation, so both must have come from spawnPos.
  glm::vec3 at = handler().character->transform().position();
  EXPECT_NEAR(glm::distance(at, glm::vec3(1, 0, 4)), 0.f, 1e-5f);
  EXPECT_NEAR(handler().character->transform().eulerAngles().y, 180.f, 1e-3f);
}

struct StoredCase {
  const char* name;
  int stored;
  // GoogleTest finds this by argument lookup and prints the case name in its output instead of the
  // raw bytes of the struct.
  friend void PrintTo(const StoredCase& c, std::ostream* os) { *os << c.name; }
};

class OutOfListTest : public CharacterSelectionHandlerTest, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(OutOfListTest, StoredChoiceOutsideTheListShowsTheFirstCharacter) {
  GlobalValue::SetSelectedCharacter(GetParam().stored);
  loadScreen();
  EXPECT_EQ(handler().selectedIndex, 0);
  EXPECT_EQ(shownModel(), "Alpha");
  EXPECT_EQ(text("txtPlayerPrice"), "0");
}

// Three is the first index past a list of 0 to 2. All three cases fall back to index 0, so a value
// too high is not clamped to the last character.
INSTANTIATE_TEST_SUITE_P(Stored, OutOfListTest,
                         ::testing::Values(StoredCase{"PastTheEnd", 3}, StoredCase{"Negative", -1},
                                           StoredCase{"Huge", 1 << 30}),
                         [](const auto& row) { return std::string(row.param.name); });

struct CycleCase {
  const char* name;
  const char* list;
  int start;
  bool right;
  int shown;
  const char* model;
  friend void PrintTo(const CycleCase& c, std::ostream* os) { *os << c.name; }
};

class CycleTest : public CharacterSelectionHandlerTest, public ::testing::WithParamInterface<CycleCase> {};

// The arrows wrap around, and every show makes a new model, even of the same character.
TEST_P(CycleTest, ArrowsWrapAroundAndRecreateTheModel) {
  GlobalValue::SetSelectedCharacter(GetParam().start);
  loadScreen(GetParam().list);
  // Ref does not keep the model alive: it tests false once the object is destroyed, which the test
  // checks one frame after the press.
  Ref<GameObject> before = handler().character;
  if (GetParam().right) handler().RightClick();
  else handler().LeftClick();
  EXPECT_EQ(handler().selectedIndex, GetParam().shown);
  EXPECT_EQ(shownModel(), GetParam().model);
  // Needed for the one-entry list, where index and name stay the same and only the object's
  // identity shows that the model was made again.
  EXPECT_NE(handler().character, before);
  frames(1);
  EXPECT_FALSE(before) << "the old model is gone";
}

INSTANTIATE_TEST_SUITE_P(Arrows, CycleTest,
                         ::testing::Values(CycleCase{"RightFromLastWraps", "Three", 2, true, 0, "Alpha"},
                                           CycleCase{"LeftFromFirstWraps", "Three", 0, false, 2, "Charlie"},
                                           CycleCase{"RightSteps", "Three", 0, true, 1, "Bravo"},
                                           CycleCase{"LeftSteps", "Three", 2, false, 1, "Bravo"},
                                           CycleCase{"RightWithOne", "One", 0, true, 0, "Alpha"},
                                           CycleCase{"LeftWithOne", "One", 0, false, 0, "Alpha"}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(CharacterSelectionHandlerTest, CharacterButtonThenSelectStoresItAndOpensLevelSelection) {
  loadScreen();
  // The spawned buttons are numbered by list index from 0, so the one ending in 1 is Bravo.
  click("characterButtonContainer/characterButtonTemplate1/btnCharacter");
  EXPECT_EQ(shownModel(), "Bravo");
  click("btnSelect");
  EXPECT_EQ(heard("ButtonClick"), 1);
  frames(1);
  EXPECT_EQ(GlobalValue::SelectedCharacter(), 1);
  EXPECT_EQ(engine().scenes().activeSceneName(), "LevelSelection");
}

TEST_F(CharacterSelectionHandlerTest, BackAfterBrowsingLeavesTheChoiceUnchanged) {
  GlobalValue::SetSelectedCharacter(2);
  loadScreen();
  // From 2 the arrow wraps to 0, then the button shows 1; the stored 2 differs from both, so a
  // write while browsing would be noticed.
  handler().RightClick();
  click("characterButtonContainer/characterButtonTemplate1/btnCharacter");
  click("btnBack");
  frames(1);
  EXPECT_EQ(GlobalValue::SelectedCharacter(), 2);
  EXPECT_EQ(engine().scenes().activeSceneName(), "MainMenu");
}

TEST_F(CharacterSelectionHandlerTest, UnownedPricedCharacterCannotBeSelected) {
  loadScreen();
  // Set after loading, because loading marks every character as owned. The click reads the stored
  // value afresh, so the 0 hides Select for a character with a price.
  Prefs::setInt(GlobalValue::UnlockWeaponKey(2), 0);
  handler().CharacterButtonClick(2);
  EXPECT_FALSE(active("btnSelect"));
  handler().CharacterButtonClick(0);
  EXPECT_TRUE(active("btnSelect")) << "a free character is always selectable";
}

}  // namespace
}  // namespace sl
