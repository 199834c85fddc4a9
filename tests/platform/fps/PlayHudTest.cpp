#include <gtest/gtest.h>

#include "WeaponRig.h"
#include "platform/engine/Time.h"
#include "platform/fps/PlayHud.h"
#include "platform/fps/PlayerBody.h"
#include "platform/input/InputService.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiRegistration.h"
#include "platform/ui/UiService.h"

namespace sl::testing {
namespace {

class PlayHudTest : public WeaponRigTest {
protected:
  void SetUp() override {
    registerUiComponents();
    loadWeaponRig(R"(
      {"name": "hud", "components": [{"type": "Canvas"}, {"type": "PlayHud", "crosshair": "crosshair",
        "txtAmmo": "txtAmmo", "imgReload": "imgReload", "reloadBar": "reloadBar", "imgHealth": "imgHealth",
        "txtHealth": "txtHealth", "imgHitDirection": "imgHitDirection", "imgHitMarker": "imgHitMarker", "hitDirectionEdgeMargin": 40,
        "txtHeadshot": "txtHeadshot", "imgVignette": "imgVignette",
        "hitColor": [1, 1, 1, 1], "killColor": [1, 0, 0, 1], "headShotColor": [1, 1, 0, 1]}],
       "children": [{"id": "crosshair", "name": "crosshair"},
                    {"id": "txtAmmo", "name": "txtAmmo", "components": [{"type": "Text"}]},
                    {"id": "reloadBar", "name": "reloadBar", "components": [{"type": "UiImage"}], "children": [
                      {"id": "imgReload", "name": "imgReload", "components": [{"type": "UiImage"}]}]},
                    {"id": "imgHealth", "name": "imgHealth", "components": [{"type": "UiImage"}]},
                    {"id": "txtHealth", "name": "txtHealth", "components": [{"type": "Text"}]},
                    {"id": "imgHitDirection", "name": "imgHitDirection", "components": [{"type": "RectTransform"}, {"type": "UiImage"}]},
                    {"id": "imgHitMarker", "name": "imgHitMarker", "components": [{"type": "RectTransform", "sizeDelta": [30, 30]}, {"type": "UiImage", "sprite": "Ring"}]},
                    {"id": "txtHeadshot", "name": "txtHeadshot", "active": false, "components": [{"type": "Text", "text": "HEADSHOT"}]},
                    {"id": "imgVignette", "name": "imgVignette", "components": [{"type": "UiImage", "color": [1, 0, 0, 0]}]}]},)");
    object("player").addComponent<PlayerBody>();
    frames(1);
  }
  bool shown(const std::string& name) { return object(name).activeSelf(); }
  glm::vec4 markerColor() { return object("imgHitMarker").getComponent<UiImage>()->color; }
  glm::vec2 markerSize() { return object("imgHitMarker").getComponent<RectTransform>()->sizeDelta; }
  std::string markerShape() { return object("imgHitMarker").getComponent<UiImage>()->sprite; }
};

TEST_F(PlayHudTest, ShowsTheAmmunitionAndTheReloadAndHidesTheCrosshairWhileAiming) {
  waitUntilRaised();
  EXPECT_EQ(object("txtAmmo").getComponent<Text>()->text, "5 / 3");
  EXPECT_TRUE(shown("crosshair"));
  // No empty bar under the crosshair: its backing goes too.
  EXPECT_FALSE(shown("reloadBar"));
  rifle->fire();
  rifle->startReload();
  seconds(0.75);
  EXPECT_TRUE(shown("reloadBar"));
  EXPECT_TRUE(object("imgReload").activeInHierarchy());
  EXPECT_NEAR(object("imgReload").getComponent<UiImage>()->fillAmount, 0.5f, 0.05f);
  tap("Zoom");
  frames(2);
  // A reload keeps the player from aiming; once it is done the zoom takes.
  seconds(1.0);
  tap("Zoom");
  frames(2);
  ASSERT_TRUE(player->aiming);
  EXPECT_FALSE(shown("crosshair"));
  EXPECT_EQ(object("txtAmmo").getComponent<Text>()->text, "5 / 2");
}

// By shape as well as colour: a kill turns the ring into a cross.
TEST_F(PlayHudTest, TheHitMarkerTellsAHitAKillAndAHeadShotApart) {
  waitUntilRaised();
  EXPECT_FALSE(shown("imgHitMarker"));
  aimAt("torso");
  rifle->fire();
  frames(1);
  EXPECT_TRUE(shown("imgHitMarker"));
  EXPECT_EQ(markerColor(), glm::vec4(1, 1, 1, 1));
  EXPECT_EQ(markerShape(), "Ring");
  seconds(0.4);
  EXPECT_FALSE(shown("imgHitMarker"));

  soldier->hitPoints = 200.f;
  aimAt("head");
  rifle->fire();
  frames(1);
  EXPECT_EQ(markerColor(), glm::vec4(1, 1, 0, 1)) << "a head shot that does not kill";
  EXPECT_FLOAT_EQ(markerSize().x, 30.f) << "only a kill grows it";
  EXPECT_EQ(markerShape(), "Ring") << "only a kill changes its shape";
  seconds(0.4);
  aimAt("torso");
  rifle->fire();
  frames(1);
  EXPECT_TRUE(soldier->isDead());
  EXPECT_EQ(markerColor(), glm::vec4(1, 0, 0, 1));
  EXPECT_GT(markerSize().x, 40.f);
  EXPECT_EQ(markerShape(), "Cross");
  EXPECT_FALSE(shown("txtHeadshot")) << "a body kill calls out nothing";
}

TEST_F(PlayHudTest, AHeadKillIsRedAndCalledOutForASecond) {
  waitUntilRaised();
  aimAt("head");
  rifle->fire();
  frames(1);
  ASSERT_TRUE(soldier->isDead());
  EXPECT_EQ(markerColor(), glm::vec4(1, 0, 0, 1));
  EXPECT_GT(markerSize().x, 40.f);
  EXPECT_TRUE(shown("txtHeadshot"));
  seconds(0.8);
  EXPECT_TRUE(shown("txtHeadshot"));
  seconds(0.3);
  EXPECT_FALSE(shown("txtHeadshot"));
}

TEST_F(PlayHudTest, AHitOnThePlayerPointsTheMarkerAtTheAttackerAndLowersTheHealthBar) {
  auto* playerBody = object("player").getComponent<PlayerBody>();
  EXPECT_FALSE(shown("imgHitDirection"));
  const UiImage* arrow = object("imgHitDirection").getComponent<UiImage>();
  const UiImage* vignette = object("imgVignette").getComponent<UiImage>();
  // The view looks along +z; an attacker off to the right puts the arrow at the screen's right
  // edge (640 UI units out on the 1280-wide reference screen, less the margin), pointing right.
  playerBody->applyDamage({.damage = 25.f, .attackerPosition = {20.f, 0.f, 0.f}});
  frames(1);
  EXPECT_TRUE(shown("imgHitDirection"));
  const glm::vec2 at = object("imgHitDirection").getComponent<RectTransform>()->anchoredPosition;
  EXPECT_NEAR(at.x, 600.f, 0.5f);
  EXPECT_NEAR(at.y, 0.f, 0.5f);
  EXPECT_NEAR(arrow->rotationDegrees, 90.f, 0.5f);
  EXPECT_FLOAT_EQ(object("imgHealth").getComponent<UiImage>()->fillAmount, 0.75f);
  const float redAtThreeQuarters = vignette->color.a;
  EXPECT_GT(redAtThreeQuarters, 0.f);
  // It fades over 2 s.
  const float fresh = arrow->color.a;
  seconds(1.6);
  EXPECT_TRUE(shown("imgHitDirection"));
  EXPECT_LT(arrow->color.a, fresh * 0.3f);
  seconds(0.5);
  EXPECT_FALSE(shown("imgHitDirection"));
  // The vignette deepens as health falls.
  playerBody->applyDamage({.damage = 50.f, .attackerPosition = {20.f, 0.f, 0.f}});
  frames(1);
  EXPECT_GT(vignette->color.a, redAtThreeQuarters * 2.5f);
}

// The edge lies where the screen's own shape and the text size put it in UI units: a 21:9 window
// is wider than the reference, and at 150 % every unit is half as large again.
TEST_F(PlayHudTest, TheHitArrowKeepsToTheEdgeOfAnyScreenAtAnyTextSize) {
  engine().service<InputService>().setScreenSize({2560, 1080});
  engine().service<UiService>().setTextScale(1.5f);
  object("player").getComponent<PlayerBody>()->applyDamage({.damage = 25.f, .attackerPosition = {20.f, 0.f, 0.f}});
  frames(1);
  // 1.5 pixels per unit from the fit to the height, times 1.5: 2560 / 2.25 units across.
  EXPECT_NEAR(object("imgHitDirection").getComponent<RectTransform>()->anchoredPosition.x, 2560.f / 2.25f / 2.f - 40.f,
              0.5f);
}

// The bar's colour warns of danger only when little health is left: red over green.
// The number beside the bar rounds up: a quarter of a hit point left still reads 1, not 0.
TEST_F(PlayHudTest, TheHealthBarWarnsOnlyWhenLittleHealthIsLeft) {
  auto* playerBody = object("player").getComponent<PlayerBody>();
  const UiImage& bar = *object("imgHealth").getComponent<UiImage>();
  const Text& number = *object("txtHealth").getComponent<Text>();
  struct Step {
    float damage;  // taken first
    float share;
    bool danger;
    const char* shown;
  } steps[] = {
      {0.f, 1.f, false, "100"}, {25.f, 0.75f, false, "75"}, {65.f, 0.1f, true, "10"}, {9.75f, 0.0025f, true, "1"}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.share);
    if (step.damage > 0.f) playerBody->applyDamage({.damage = step.damage, .attackerPosition = {0.f, 0.f, 20.f}});
    frames(1);
    ASSERT_FLOAT_EQ(bar.fillAmount, step.share);
    EXPECT_EQ(bar.color.r > bar.color.g, step.danger) << bar.color.r << " " << bar.color.g;
    EXPECT_EQ(number.text, step.shown);
  }
}

}  // namespace
}  // namespace sl::testing
