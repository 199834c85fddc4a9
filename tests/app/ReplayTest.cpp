#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <sstream>
#include <string>

#include "app/CampaignRun.h"
#include "app/GameRuntime.h"
#include "app/ReplayPlayer.h"
#include "app/ReplayRecorder.h"
#include "app/ReplaySession.h"
#include "app/TempRoot.h"
#include "core/Difficulty.h"
#include "npc/AI.h"
#include "platform/engine/Console.h"
#include "platform/engine/Content.h"
#include "platform/engine/Engine.h"
#include "platform/input/InputService.h"
#include "platform/store/Prefs.h"

namespace sl {
namespace {

constexpr double kStep = 1.0 / 60.0;
using StepHook = std::function<void(Engine&, std::uint64_t step)>;

// A bot's run of one level, recorded as the campaign runner records it (at a difficulty, when
// named); `afterStep` may change the game as it plays.
ReplayFile record(int level, std::uint64_t seed, const StepHook& afterStep = {}, const char* difficulty = nullptr) {
  TempRoot data("sightline-replay-test");
  GameRuntime runtime({std::nullopt, seed});
  EXPECT_TRUE(runtime.openStore(data.path()));
  if (difficulty) Difficulty::choose(*Difficulty::named(difficulty));
  Engine engine;
  ReplayRecorder& recorder = engine.service<ReplayRecorder>();
  const std::filesystem::path file = data.path() / "run.replay";
  std::uint64_t steps = 0;
  CampaignRun::play(
      engine, level, kStep,
      [&] {
        engine.step(kStep);
        if (afterStep) afterStep(engine, ++steps);
      },
      [&] { recorder.start(file, ReplaySession::header(engine, kStep, "GamePlay"), kStep); });
  recorder.finish();
  return ReplayFile::load(file);
}

// Plays the run back in a fresh engine and data folder; the divergence, if any.
std::optional<std::string> replay(const ReplayFile& file, const StepHook& afterStep = {}) {
  TempRoot data("sightline-replay-test");
  GameRuntime runtime({std::nullopt, file.header.seed});
  EXPECT_TRUE(runtime.openStore(data.path()));
  Engine engine;
  std::ostringstream out;
  return ReplaySession::playHeadless(engine, file, out, afterStep);
}

TEST(ReplayTest, BotRunsOfThreeLevelsPlayBackWithoutDiverging) {
  for (int level : {0, 4, 9}) {
    SCOPED_TRACE("level " + std::to_string(level));
    const ReplayFile run = record(level, 100u + static_cast<std::uint64_t>(level));
    EXPECT_GT(run.steps, 600u) << "a run of some seconds";
    EXPECT_EQ(run.digests.size(), (run.steps + 59) / 60) << "a digest a second and one at the end";
    EXPECT_EQ(replay(run), std::nullopt);
  }
}

// The fresh folder a replay plays in holds no choice of difficulty: the run's own comes with it.
TEST(ReplayTest, ARunAtHardPlaysBackAtHard) {
  const ReplayFile run = record(4, 104, {}, "Hard");
  EXPECT_EQ(replay(run), std::nullopt);
}

// One soldier of the level's first wave raises its rifle later than its level says.
StepHook slowerSoldier(const std::string& path) {
  return [path](Engine& engine, std::uint64_t step) {
    if (step != 1) return;
    GameObject* soldier = Console::tryResolve(engine, path);
    ASSERT_NE(soldier, nullptr);
    soldier->getComponent<AI>()->shotTimings.delayShootTime += 0.5f;
  };
}

TEST(ReplayTest, ASoldierWhoseReactionTimeChangedDivergesAtTheFirstStepItAffectsNamingAnAIField) {
  // The Railyard's first soldier, who fires at the bot early; first in the registry, its fields
  // come first in the digest, before those of anyone its change moved. A run where it dies
  // before it fires shows nothing, so the next seed is tried.
  const std::string soldier = "levelObj5/waves0/enemies0";
  const int level = 5;
  for (std::uint64_t seed = 1; seed <= 5; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const ReplayFile run = record(level, seed);
    // Where the changed game first leaves the recorded one, by its own record.
    const ReplayFile changed = record(level, seed, slowerSoldier(soldier));
    std::uint64_t firstDifferent = 0;
    for (std::size_t i = 0; i < std::min(run.stepChecks.size(), changed.stepChecks.size()) && !firstDifferent; ++i)
      if (run.stepChecks[i] != changed.stepChecks[i]) firstDifferent = i + 1;
    if (!firstDifferent) continue;

    const std::optional<std::string> divergence = replay(run, slowerSoldier(soldier));
    ASSERT_TRUE(divergence);
    RecordProperty("divergence", *divergence);
    EXPECT_TRUE(divergence->starts_with("replay diverged at step " + std::to_string(firstDifferent) + " (t = "))
        << *divergence;
    // The soldier's own decisions: its agent's fields or its attack's.
    const std::string field = divergence->substr(divergence->find("): ") + 3);
    EXPECT_TRUE(field.starts_with(soldier + " AI.") || field.starts_with(soldier + " NpcAttack.")) << *divergence;
    return;
  }
  FAIL() << "the soldier's change never mattered to a run";
}

TEST(ReplayTest, ARunWithFireReboundPlaysBackExactlyUnderTheDefaultBindings) {
  ReplayFile run;
  {
    TempRoot data("sightline-replay-test");
    GameRuntime runtime({std::nullopt, 7});
    ASSERT_TRUE(runtime.openStore(data.path()));
    Prefs::setInt("SelectedLevel", 1);
    Engine engine;
    InputService& input = engine.service<InputService>();
    ASSERT_TRUE(input.rebind("Fire", DeviceInput::ofKey(SDL_SCANCODE_K)));
    ReplayRecorder& recorder = engine.service<ReplayRecorder>();
    const std::filesystem::path file = data.path() / "run.replay";
    recorder.start(file, ReplaySession::header(engine, kStep, "GamePlay"), kStep);
    engine.scenes().load("GamePlay");
    auto steps = [&](int count) {
      for (int i = 0; i < count; ++i) engine.step(kStep);
    };
    steps(60);
    // Shots of K, which under the defaults holds nothing.
    for (int shot = 0; shot < 3; ++shot) {
      input.setKey(SDL_SCANCODE_K, true);
      steps(5);
      input.setKey(SDL_SCANCODE_K, false);
      steps(55);
    }
    recorder.finish();
    run = ReplayFile::load(file);
  }
  EXPECT_EQ(run.header.settings["bindings"]["Fire"], "K");
  EXPECT_EQ(replay(run), std::nullopt);
}

TEST(ReplayTest, AReplayOfOtherContentIsRefusedSayingSo) {
  ReplayFile run;
  run.header.build = ReplayFile::currentBuild();
  run.header.contentDigest = 1;
  TempRoot data("sightline-replay-test");
  GameRuntime runtime({std::nullopt, 1});
  const std::optional<std::string> refused = ReplayPlayer::refusal(run.header, true);
  ASSERT_TRUE(refused);
  EXPECT_TRUE(refused->starts_with("recorded with other content than ")) << *refused;
  // Content is named before the build, which differs after any change of code.
  run.header.build = "sightline 0.0 code 0000000000000000";
  EXPECT_TRUE(ReplayPlayer::refusal(run.header, true)->starts_with("recorded with other content than "));
  run.header.contentDigest = ReplayFile::digestContent(Content::directory());
  EXPECT_EQ(ReplayPlayer::refusal(run.header, true),
            "recorded by sightline 0.0 code 0000000000000000, this is " + ReplayFile::currentBuild());
}

}  // namespace
}  // namespace sl
