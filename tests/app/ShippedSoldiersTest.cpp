/*
 * Loads the shipped "GamePlay" scene and checks the soldiers of all its levels. One test releases
 * them all at once and expects each to be in a working state after a second of play, with no
 * navigation mesh complaint in the log; the other expects subtitle words for each clip a soldier
 * can say. Both reach the soldiers through the GameController instance, by level, wave and enemy,
 * so they load the scene and step two frames first.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/Modules.h"
#include "level/GameController.h"
#include "npc/AI.h"
#include "platform/engine/SceneManager.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/Prefs.h"
#include "testing/EngineFixture.h"

namespace sl::testing {
namespace {

// The shipped "GamePlay" loaded as the game loads it, with every level's every soldier released.
class ShippedSoldiersTest : public EngineTest {
protected:
  ShippedSoldiersTest() {
    registerModules();
    store_ = KeyValueStore::open(data_.path() / "prefs.sqlite3");
    Prefs::use(store_.get());
  }
  ~ShippedSoldiersTest() override { Prefs::use(nullptr); }

  // Members are destroyed in reverse order, so the store goes before the folder its database lies
  // in.
  TempFolder data_;
  std::unique_ptr<KeyValueStore> store_;
};

TEST_F(ShippedSoldiersTest, EverySoldierOfEveryLevelSpawnsOntoTheNavigationMesh) {
  engine().scenes().load("GamePlay");
  frames(2);  // loaded, and the controller has set up the selected level
  ASSERT_NE(GameController::Instance().get(), nullptr);
  int soldiers = 0;
  for (const auto& level : GameController::Instance()->levels) {
    // Turns on every level, not just the selected one, and below releases all waves together
    // instead of in turn.
    level.levelObj->setActive(true);
    for (const auto& wave : level.waves)
      for (const auto& enemy : wave.enemies) {
        enemy->setActive(true);
        ++soldiers;
      }
  }
  seconds(1.0);
  // The log covers soldiers that complained; the state check below also catches one that ended up
  // elsewhere without a word.
  for (const LogLine& line : log().lines()) EXPECT_EQ(line.text.find("NPC can't find Navmesh"), std::string::npos);
  for (const auto& level : GameController::Instance()->levels)
    for (const auto& wave : level.waves)
      for (const auto& enemy : wave.enemies) {
        const AI* ai = enemy->getComponent<AI>();
        ASSERT_NE(ai, nullptr) << enemy->name();
        const std::string state = ai->stateName();
        EXPECT_TRUE(state == "Watching" || state == "Patrolling" || state == "Hunting" || state == "Attacking" ||
                    state == "Shooting")
            << level.name << ": " << enemy->name() << " is " << state;
      }
  // With empty levels or waves the loops above would check nothing and pass, so the count must
  // show that soldiers were there.
  EXPECT_GT(soldiers, 20);
}

// Every voice clip a shipped soldier can say has its words for the subtitle, short enough for
// the subtitle's two lines.
TEST_F(ShippedSoldiersTest, EveryVoiceClipOfEverySoldierHasASubtitleText) {
  constexpr std::size_t kTwoShortLines = 60;
  engine().scenes().load("GamePlay");
  frames(2);
  ASSERT_NE(GameController::Instance().get(), nullptr);
  int clips = 0;
  for (const auto& level : GameController::Instance()->levels)
    for (const auto& wave : level.waves)
      for (const auto& enemy : wave.enemies) {
        const AI* ai = enemy->getComponent<AI>();
        ASSERT_NE(ai, nullptr) << enemy->name();
        ASSERT_TRUE(ai->voice.voiceLines) << level.name << ": " << enemy->name() << " has no voice lines";
        // This is a copy, so the clips gathered below do not end up in the soldier's own list.
        std::vector<ClipPtr> said = ai->taunts.alertSnds;
        said.insert(said.end(), ai->taunts.tauntSnds.begin(), ai->taunts.tauntSnds.end());
        // These six clips are optional and a null one is left out, while a null entry in the alert
        // or taunt lists fails the assertion below.
        for (const ClipPtr& clip : {ai->voice.stayFx1, ai->voice.stayFx2, ai->voice.followFx1, ai->voice.followFx2,
                                    ai->voice.jokeFx, ai->voice.jokeFx2})
          if (clip) said.push_back(clip);
        for (const ClipPtr& clip : said) {
          ASSERT_TRUE(clip);
          const std::string& text = ai->voice.voiceLines->textOf(clip->name());
          EXPECT_FALSE(text.empty()) << enemy->name() << " says " << clip->name() << " without a subtitle";
          // The limit covers the speaker's name, two characters between and the words: a speaker
          // of 7 letters leaves 60 - 2 - 7 = 51 for the text.
          EXPECT_LE(ai->voice.voiceLines->speaker.size() + 2 + text.size(), kTwoShortLines) << clip->name();
          ++clips;
        }
      }
  EXPECT_GT(clips, 0);
}

}  // namespace
}  // namespace sl::testing
