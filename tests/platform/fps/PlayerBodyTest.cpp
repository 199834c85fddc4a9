/*
 * Wounds a lone player body and follows its death, from the deathReport hook to the screen going
 * black. The hook counts the deaths and notes whether the fade object was already there when the
 * report came.
 */
#include "platform/fps/PlayerBody.h"

#include <gtest/gtest.h>

#include "platform/engine/Time.h"
#include "platform/fps/FpsRegistration.h"
#include "platform/fps/GameHooks.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRegistration.h"
#include "testing/EngineFixture.h"

namespace sl::testing {
namespace {

class PlayerBodyTest : public EngineTest {
protected:
  PlayerBodyTest() {
    registerUiComponents();
    registerFpsComponents();
    gameHooks().deathReport = [this](PlayerBody&) {
      ++deaths;
      fadeAtReport = engine().findAny("Death Fade") != nullptr;
    };
    loadScene(R"({"objects": [{"name": "Player", "components": [{"type": "PlayerBody", "initialHitPoints": 100}]}]})");
    frames(1);
    player = engine().findAny("Player")->getComponent<PlayerBody>();
  }

  // Gives -1 when there is no fade object, which keeps that case apart from a fade that has just
  // begun at 0.
  float fadeAlpha() {
    GameObject* fade = engine().findAny("Death Fade");
    return fade ? fade->getComponent<UiImage>()->color.a : -1.f;
  }

  PlayerBody* player = nullptr;
  int deaths = 0;
  bool fadeAtReport = false;
};

TEST_F(PlayerBodyTest, DiesWhenHitPointsFallBelowOneAndOnlyOnce) {
  player->applyDamage({.damage = 99.f});
  EXPECT_EQ(deaths, 0);
  player->applyDamage({.damage = 0.5f});  // 0.5 left: below 1
  EXPECT_EQ(deaths, 1);
  player->applyDamage({.damage = 30.f});
  EXPECT_EQ(deaths, 1);
  EXPECT_TRUE(fadeAtReport);
}

TEST_F(PlayerBodyTest, ScreenFadesToBlackOverTheFadeTimeEvenWhenFrozen) {
  player->applyDamage({.damage = 200.f});
  EXPECT_FLOAT_EQ(fadeAlpha(), 0.f);
  GameObject* fade = engine().findAny("Death Fade");
  EXPECT_EQ(fade->transform().parent(), nullptr);
  EXPECT_TRUE(fade->getComponent<Canvas>());
  // With game time stopped, the fade can only advance on real time: half black after 0.6 s, fully
  // black after 1.2 s.
  Time::setTimeScale(0.f);
  seconds(0.6);
  EXPECT_NEAR(fadeAlpha(), 0.5f, 0.02f);
  seconds(0.6);
  EXPECT_FLOAT_EQ(fadeAlpha(), 1.f);
  seconds(1.0);
  EXPECT_FLOAT_EQ(fadeAlpha(), 1.f);
}

TEST_F(PlayerBodyTest, NegativeDamageIsRefused) {
  // Subtracted as it stands, -50 would heal the player to 150.
  player->applyDamage({.damage = -50.f});
  EXPECT_FLOAT_EQ(player->hitPoints, 100.f);
  EXPECT_EQ(log().lines().back().level, LogLevel::Warning);
}

}  // namespace
}  // namespace sl::testing
