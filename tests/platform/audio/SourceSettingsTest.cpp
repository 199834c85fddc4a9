/*
 * Checks the arithmetic of SourceSettings alone, with no backend or device: gain by distance, the
 * volume a listener hears and the playback rate. Each test sets a few fields and compares the
 * result with values worked out by hand.
 */
#include <gtest/gtest.h>

#include "platform/audio/SourceSettings.h"

namespace sl {
namespace {

TEST(SourceSettings, DistanceGainFollowsTheRollOffCurve) {
  struct Case {
    RolloffMode mode;
    float distance;
    float gain;
  };
  const Case cases[] = {
      {RolloffMode::Linear, 0.5f, 1.f},                                          // inside the minimum distance
      {RolloffMode::Linear, 5.5f, 0.5f},                                         // half way from 1 to 10
      {RolloffMode::Linear, 10.f, 0.f},       {RolloffMode::Linear, 50.f, 0.f},  // silent past the maximum
      {RolloffMode::Logarithmic, 4.f, 0.25f},                                    // minimum / distance
      {RolloffMode::Logarithmic, 50.f, 0.1f},                                    // held at its value at the maximum
  };
  for (const Case& c : cases) {
    SourceSettings s;
    s.rolloff = c.mode;
    s.minDistance = 1.f;
    s.maxDistance = 10.f;
    EXPECT_NEAR(s.distanceGain(c.distance), c.gain, 1e-6f) << static_cast<int>(c.mode) << " at " << c.distance;
  }
}

TEST(SourceSettings, SpatialBlendMixesUnattenuatedAndPositionalVolume) {
  SourceSettings s;
  s.volume = 0.8f;
  s.rolloff = RolloffMode::Linear;
  s.maxDistance = 10.f;
  // Exactly at maxDistance, where the linear gain is 0, so only the unattenuated share is left: at
  // blend 0.5 that is 0.8 * 0.5 = 0.4.
  s.position = {0.f, 0.f, 10.f};
  for (auto [blend, heard] : {std::pair{0.f, 0.8f}, std::pair{0.5f, 0.4f}, std::pair{1.f, 0.f}}) {
    s.spatialBlend = blend;
    EXPECT_NEAR(s.heardVolume(glm::vec3(0.f)), heard, 1e-6f) << "blend " << blend;
  }
}

TEST(SourceSettings, PitchIsClampedToAPlayableRate) {
  SourceSettings s;
  // Zero and negative pitches both end at kMinPitch and 9 at kMaxPitch; 1.5 lies between them and
  // passes unchanged.
  for (auto [pitch, rate] : {std::pair{0.f, SourceSettings::kMinPitch}, std::pair{-2.f, SourceSettings::kMinPitch},
                             std::pair{1.5f, 1.5f}, std::pair{9.f, SourceSettings::kMaxPitch}}) {
    s.pitch = pitch;
    EXPECT_FLOAT_EQ(s.playbackRate(), rate) << "pitch " << pitch;
  }
}

}  // namespace
}  // namespace sl
