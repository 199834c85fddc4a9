/*
 * Checks how AvatarEditor sets up a character's skin and how SkinColors recolours the plates
 * behind it. Loading the scene and running one frame performs the set-up: the editor finds the
 * plates, gives their camera a render texture, puts that texture into a copy of the body material
 * and hands the copy to matching renderers. Later colour changes go through SkinColors, which
 * updates the plates when a frame runs. Materials and textures are mostly compared by identity,
 * because an equal name doesn't show that two renderers share one object.
 */
#include "showcase/AvatarEditor.h"

#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderRegistration.h"
#include "showcase/ShowcaseRegistration.h"
#include "showcase/SkinColors.h"
#include "testing/EngineFixture.h"

namespace sl::testing {
namespace {

// A character root with body renderers (one a primitive soldier), the avatar rig two levels
// below it, and the plates with their colours under "RenderPlates" (an earlier group of the same
// name is a decoy: the last one counts).
const char* kCharacter = R"({"objects": [{"name": "Character", "children": [
    {"name": "Head", "components": [{"type": "MeshRenderer", "material": {"name": "Soldier Skin"}}]},
    {"name": "Hands", "components": [{"type": "MeshRenderer", "material": {"name": "Skin"}}]},
    {"name": "Torso", "components": [{"type": "MeshRenderer", "material": {"name": "Soldier Uniform"}}]},
    {"name": "Boots", "components": [{"type": "MeshRenderer", "material": {"name": "Soldier Skin Boots"}}]},
    {"name": "Soldier", "components": [{"type": "CharacterModel"}]},
    {"name": "Avatar", "children": [{"name": "AvatarEditor", "components": [{"type": "AvatarEditor", INIT
        "avatarMat": {"name": "Soldier Skin", "shader": "Lit", "color": [1, 1, 1, 1]}, "avatarCam": "plateCam"}],
      "children": [
        {"name": "RenderPlates", "children": [{"name": "Decoy", "components": [{"type": "SkinColors"}]}]},
        {"name": "Rig", "children": [{"name": "RenderPlates", "children": [
          {"id": "plateCam", "name": "PlateCamera", "components": [{"type": "Camera"}]},
          {"id": "skin", "name": "SkinPlate", "components": [{"type": "MeshRenderer", "mesh": "Quad",
              "material": {"name": "SkinPlate", "shader": "Unlit", "color": [1, 1, 1, 1]}}]},
          {"id": "face", "name": "FacePlate", "components": [{"type": "MeshRenderer", "mesh": "Quad",
              "material": {"name": "FacePlate", "shader": "Unlit", "color": [1, 1, 1, 1]}}]},
          {"name": "Colours", "components": [{"type": "SkinColors", "skinPlate": "skin", "facePlate": "face",
              "skinColors": [{"shader": "Unlit", "color": [0.9, 0.7, 0.6, 1]}, {"shader": "Lit", "color": [0.4, 0.25, 0.15, 1]}]}]}
        ]}]}]}]}]}]})";

class AvatarEditorTest : public EngineTest {
protected:
  AvatarEditorTest() {
    registerRenderComponents();
    registerShowcase();
  }
  // The text replaces the INIT mark in the AvatarEditor component, ahead of "avatarMat", so extra
  // fields must end with a comma. By default the mark is simply removed. The search is
  // case-sensitive and doesn't stop at a field such as "AvatarInit".
  void loadCharacter(const std::string& init = "") {
    std::string scene = kCharacter;
    scene.replace(scene.find("INIT"), 4, init);
    loadScene(scene);
    frames(1);
  }
  AvatarEditor& editor() { return *engine().findAny("AvatarEditor")->getComponent<AvatarEditor>(); }
  MeshRenderer& renderer(const std::string& name) { return *engine().findAny(name)->getComponent<MeshRenderer>(); }
  SkinColors& colours() { return *engine().findAny("Colours")->getComponent<SkinColors>(); }
};

TEST_F(AvatarEditorTest, PlatesArePaintedIntoTheBodyMaterialOfTheCharacter) {
  loadCharacter();
  AvatarEditor& e = editor();
  EXPECT_TRUE(e.AvatarInit);
  // The plate camera sits in the group under "Rig", so its parent is the expected group; picking
  // the decoy would give a different object.
  EXPECT_EQ(e.renderPlate.get(), &engine().findAny("PlateCamera")->transform().parent()->gameObject());
  ASSERT_TRUE(e.avatarRTD);
  EXPECT_EQ(e.avatarRTD->width(), 2048);
  EXPECT_EQ(e.avatarRTD->height(), 1024);
  EXPECT_EQ(e.avatarRTD->depthBits(), 24);
  // Camera and material share one texture: what the camera draws of the plates is what the body
  // shows.
  EXPECT_EQ(e.avatarCam->targetTexture, e.avatarRTD);
  ASSERT_TRUE(e.avatarMat);
  EXPECT_EQ(e.avatarMat->name, "Soldier Skin");
  EXPECT_EQ(e.avatarMat->texture("_MainTex"), e.avatarRTD);
  EXPECT_TRUE(log().contains("Character"));
  EXPECT_EQ(e.skincolors.get(), &colours());

  // Renderers whose material name occurs in the copy's name take it; the others keep theirs.
  for (const char* body : {"Head", "Hands", "Hand L", "Hand R"})
    EXPECT_EQ(renderer(body).sharedMaterial(), e.avatarMat) << body;
  // The direction of the name test matters. "Skin" occurs in "Soldier Skin", so Hands match, but
  // "Soldier Skin Boots" is longer than the copy's name and can't occur in it, so the boots keep
  // their own material.
  for (const char* body : {"Torso", "Boots", "SkinPlate"})
    EXPECT_NE(renderer(body).sharedMaterial(), e.avatarMat) << body;
  EXPECT_EQ(renderer("Torso").sharedMaterial()->name, "Soldier Uniform");
  EXPECT_EQ(renderer("Boots").sharedMaterial()->name, "Soldier Skin Boots");
}

// Pointers are stored before the second call and compared after it. A repeated set-up that made a
// new texture or material would fail here even if the new one looked the same.
TEST_F(AvatarEditorTest, ASecondSetUpChangesNothing) {
  loadCharacter();
  const auto texture = editor().avatarRTD;
  const auto material = editor().avatarMat;
  const auto skin = colours().skinMat;
  editor().Setup();
  EXPECT_EQ(editor().avatarRTD, texture);
  EXPECT_EQ(editor().avatarMat, material);
  EXPECT_EQ(renderer("Head").sharedMaterial(), material);
  EXPECT_EQ(colours().skinMat, skin);
}

// With the flag set in the scene, the first frame must leave the plates unsearched and the body
// untouched.
TEST_F(AvatarEditorTest, ASetUpAlreadyMarkedDoneDoesNothing) {
  loadCharacter(R"("AvatarInit": true,)");
  EXPECT_FALSE(editor().renderPlate);
  EXPECT_FALSE(editor().avatarRTD);
  EXPECT_EQ(renderer("Head").sharedMaterial()->name, "Soldier Skin");
  // The head's own material and the editor's have the same name, so identity is what shows that
  // the head was not reassigned.
  EXPECT_NE(renderer("Head").sharedMaterial(), editor().avatarMat);
}

TEST_F(AvatarEditorTest, AColourChangeReachesBothPlatesInTheNextFrame) {
  loadCharacter();
  const auto original = colours().skinMat;
  EXPECT_EQ(renderer("SkinPlate").sharedMaterial(), colours().skinMat);
  EXPECT_EQ(colours().skinMat->shader, ShaderKind::Unlit);
  // The field is written directly and nothing is called: SkinColors has to notice the new index by
  // itself in the next frame. Entry 1 differs from entry 0 in shader as well as colour, so both
  // must be carried over.
  colours().skinColorCurrentIndex = 1;
  frames(1);
  for (const char* plate : {"SkinPlate", "FacePlate"}) {
    EXPECT_EQ(renderer(plate).sharedMaterial()->shader, ShaderKind::Lit) << plate;
    EXPECT_EQ(renderer(plate).sharedMaterial()->color, glm::vec4(0.4f, 0.25f, 0.15f, 1.f)) << plate;
  }
  // The skin plate keeps its material object and the new look is written into it, so others that
  // hold the same material see the change.
  EXPECT_EQ(renderer("SkinPlate").sharedMaterial(), original);
}

TEST_F(AvatarEditorTest, AColourOutsideTheListWarnsOnceAndKeepsThePlates) {
  loadCharacter();
  // The list has two colours, so the valid indices are 0 and 1. The bad index stays set for three
  // frames, which would give three warnings if each frame reported it again.
  colours().skinColorCurrentIndex = 2;
  frames(3);
  int warnings = 0;
  // A search with rfind at position 0 matches the start of the line only, so the rest of the
  // warning is left open.
  for (const LogLine& line : log().lines())
    warnings += line.text.rfind("SkinColors on \"Colours\": no colour 2", 0) == 0;
  EXPECT_EQ(warnings, 1);
  EXPECT_EQ(renderer("FacePlate").sharedMaterial()->color, glm::vec4(0.9f, 0.7f, 0.6f, 1.f));
}

}  // namespace
}  // namespace sl::testing
