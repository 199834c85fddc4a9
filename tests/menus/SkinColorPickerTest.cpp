/*
 * Checks that clicking a colour swatch repaints the character on show, stores the choice for that
 * character alone and moves the selection mark. The fixture writes two characters with three
 * colours each; loadScreen connects a CharacterSelectionHandler with a SkinColorPicker and its
 * swatches. Tests switch characters through the handler, click swatches by path and compare the
 * model's colour index, the stored value and the mark's parent.
 */
#include "menus/SkinColorPicker.h"

#include "MenuFixture.h"
#include "core/GlobalValue.h"
#include "menus/CharacterSelectionHandler.h"
#include "platform/ui/UiImage.h"
#include "showcase/ShowcaseRegistration.h"
#include "showcase/SkinColors.h"

namespace sl {
namespace {

// Two characters whose models carry three skin colours each, and a picker with three swatches.
class SkinColorPickerTest : public testing::MenuTest {
protected:
  SkinColorPickerTest() {
    // The base fixture does not register the showcase types, and the character templates use
    // SkinColors.
    registerShowcase();
    // Both models carry red, green and blue at indices 0, 1 and 2, so a swatch number is also a
    // colour index.
    for (const char* name : {"Alpha", "Bravo"})
      writeContent(std::string("templates/") + name + ".json",
                   std::string(R"({"name": ")") + name +
                       R"(", "children": [{"name": "Skin", "components": [{"type": "SkinColors", "skinColors": [
                       {"color": [1, 0, 0, 1]}, {"color": [0, 1, 0, 1]}, {"color": [0, 0, 1, 1]}]}]}]})");
    writeContent("assets/Two.json", R"({"type": "CharacterSelection", "characters": [
      {"name": "Alpha", "characterTemplate": "Alpha", "price": 0},
      {"name": "Bravo", "characterTemplate": "Bravo", "price": 0}]})");
  }

  // The extra fields are pasted directly after the value of "characterSelection", so a non-empty
  // text has to begin with a comma.
  void loadScreen(const std::string& handlerFields = "") {
    std::string swatches;
    for (int i = 0; i < 3; ++i)
      swatches += std::string(i ? ", " : "") + R"({"id": "btnSkin)" + std::to_string(i) + R"(", "name": "btnSkin)" +
                  std::to_string(i) + R"(", "components": [{"type": "Button"}]})";
    loadScene(R"({"objects": [
      {"id": "handler", "name": "CharacterSelectionHandler", "components": [{"type": "CharacterSelectionHandler",
        "characterSelection": "Two")" +
              handlerFields + R"(}]},
      {"name": "SkinColorPicker", "components": [{"type": "SkinColorPicker", "characterSelectionHandler": "handler",
        "btnSkins": ["btnSkin0", "btnSkin1", "btnSkin2"], "imgSkinSelected": "imgSkinSelected"}],
       "children": [)" +
              swatches + R"(, {"id": "imgSkinSelected", "name": "imgSkinSelected"}]}]})");
    frames(1);
  }
  CharacterSelectionHandler& handler() {
    return *engine().find("CharacterSelectionHandler")->getComponent<CharacterSelectionHandler>();
  }
  // The character is read from the handler each time, because changing the selection changes which
  // model is on show.
  int shownColour() { return handler().character->getComponentInChildren<SkinColors>()->skinColorCurrentIndex; }
  // The mark starts as a child of the picker and is moved under the chosen swatch, so its parent's
  // name tells which one is marked.
  std::string markedSwatch() { return engine().findAny("imgSkinSelected")->transform().parent()->gameObject().name(); }
};

TEST_F(SkinColorPickerTest, ASwatchPaintsTheCharacterOnShowAndIsKeptForIt) {
  loadScreen();
  EXPECT_EQ(shownColour(), 0);
  click("SkinColorPicker/btnSkin2");
  EXPECT_EQ(shownColour(), 2);
  EXPECT_EQ(GlobalValue::SkinColor(0), 2);
  EXPECT_EQ(markedSwatch(), "btnSkin2");

  // Character 1 has no stored colour and opens with index 0; the 2 chosen for character 0 must not
  // carry over.
  handler().RightClick();
  frames(1);
  EXPECT_EQ(shownColour(), 0);
  EXPECT_EQ(markedSwatch(), "btnSkin0");
  click("SkinColorPicker/btnSkin1");
  EXPECT_EQ(GlobalValue::SkinColor(1), 1);
  EXPECT_EQ(GlobalValue::SkinColor(0), 2);

  // Back at character 0, its stored 2 is applied to the model and the mark again.
  handler().LeftClick();
  frames(1);
  EXPECT_EQ(shownColour(), 2);
  EXPECT_EQ(markedSwatch(), "btnSkin2");
}

TEST_F(SkinColorPickerTest, AStoredColourTheModelLacksLeavesItsOwn) {
  // 7 is outside the model's indices 0 to 2: the model keeps colour 0 and the stored number is
  // left as it is.
  GlobalValue::SetSkinColor(0, 7);
  loadScreen();
  EXPECT_EQ(shownColour(), 0);
  // Swatch 5 does not exist among the three, so the call must change nothing and the stored 7
  // remains.
  engine().find("SkinColorPicker")->getComponent<SkinColorPicker>()->SkinColorClick(5);  // no such swatch
  EXPECT_EQ(GlobalValue::SkinColor(0), 7);
}

TEST_F(SkinColorPickerTest, EachPortraitWearsItsCharactersColourAndASwatchRepaintsTheOneOnShow) {
  // The handler makes one portrait per character from this template, named "Portrait0" and
  // "Portrait1".
  writeContent("templates/Portrait.json", R"({"name": "Portrait", "components": [{"type": "Button"},
    {"type": "CharacterButton", "btnCharacter": "portrait", "imgHead": "head"}], "id": "portrait",
    "children": [{"id": "head", "name": "Head", "components": [{"type": "UiImage"}]}]})");
  // Only character 1 has a stored colour, so its head opens blue (index 2) while character 0 falls
  // back to red (index 0).
  GlobalValue::SetSkinColor(1, 2);
  loadScreen(R"(, "characterButtonTemplate": "Portrait")");
  auto head = [&](int character) {
    return engine()
        .find("Portrait" + std::to_string(character))
        ->transform()
        .find("Head")
        ->gameObject()
        .getComponent<UiImage>()
        ->color;
  };
  EXPECT_EQ(head(0), glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(head(1), glm::vec4(0, 0, 1, 1));
  // Swatch 1 is green. Character 0 is on show, so only its portrait changes and the other stays
  // blue.
  click("SkinColorPicker/btnSkin1");
  EXPECT_EQ(head(0), glm::vec4(0, 1, 0, 1));
  EXPECT_EQ(head(1), glm::vec4(0, 0, 1, 1));
}

}  // namespace
}  // namespace sl
