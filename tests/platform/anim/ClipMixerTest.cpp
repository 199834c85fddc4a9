/*
 * Checks ClipMixer on the TestBench clip set: clip order, the way a cross-fade moves weight
 * between clips, and what happens at a clip's end or with an unknown name. Time passes only
 * through the run() helper, which updates the mixer in steps of a sixtieth of a second.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/anim/ClipMixer.h"
#include "platform/engine/Log.h"

namespace sl {
namespace {

std::shared_ptr<const ClipSet> testBench() {
  return std::make_shared<ClipSet>(
      ClipSet::load(std::filesystem::path(SIGHTLINE_SOURCE_DIR) / "content/animators/TestBench.json"));
}

void run(ClipMixer& mixer, float seconds) {
  for (int frame = 0; frame < int(seconds * 60.f + 0.5f); ++frame) mixer.update(1.f / 60.f);
}

TEST(ClipMixer, CountsAndNamesClipsInTheSetsOrder) {
  ClipMixer mixer(testBench());
  EXPECT_EQ(mixer.clipCount(), 18);
  EXPECT_EQ(mixer.clipName(0), "1H_Idle");
  EXPECT_EQ(mixer.clipNames().back(), "UN_Punch");
  // With 18 clips the last index is 17, so 18 is just out of range and yields an empty name.
  EXPECT_EQ(mixer.clipName(18), "");
}

TEST(ClipMixer, CrossFadeHandsTheWeightOverAndStopsTheOldClip) {
  ClipMixer mixer(testBench());
  mixer.play("Bow_Idle");
  mixer.crossFade("Rifle_Idle", 0.5f);

  // Half of the 0.5 s fade, so the two clips share the weight equally and both still play.
  run(mixer, 0.25f);
  EXPECT_NEAR(mixer.weight("Bow_Idle"), 0.5f, 0.02f);
  EXPECT_NEAR(mixer.weight("Rifle_Idle"), 0.5f, 0.02f);
  EXPECT_TRUE(mixer.isPlaying("Bow_Idle"));

  run(mixer, 0.25f);
  EXPECT_EQ(mixer.weight("Rifle_Idle"), 1.f);
  EXPECT_FALSE(mixer.isPlaying("Bow_Idle"));
  EXPECT_EQ(mixer.currentClip(), "Rifle_Idle");
  EXPECT_NEAR(mixer.normalizedTime("Rifle_Idle"), 0.25f, 0.01f);  // 0.5 s of a 2 s loop
}

TEST(ClipMixer, OneShotStopsAtItsEndAndHoldsThere) {
  ClipMixer mixer(testBench());
  // Nothing is playing yet, so this fade has no clip to take over from, and it must still end at
  // full weight.
  mixer.crossFade("Pistol_Shoot");
  run(mixer, 1.1f);
  EXPECT_FALSE(mixer.isPlaying());
  EXPECT_EQ(mixer.normalizedTime("Pistol_Shoot"), 1.f);
  EXPECT_EQ(mixer.weight("Pistol_Shoot"), 1.f);
}

TEST(ClipMixer, UnknownClipIsLoggedOnceAndChangesNothing) {
  LogCapture log;
  ClipMixer mixer(testBench());
  mixer.play("UN_Idle");
  mixer.crossFade("Axe_Idle");
  // Repeated so that the single log line proves the warning is not given twice.
  mixer.crossFade("Axe_Idle");
  EXPECT_EQ(mixer.currentClip(), "UN_Idle");
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].text.find("no clip \"Axe_Idle\""), std::string::npos);
}

}  // namespace
}  // namespace sl
