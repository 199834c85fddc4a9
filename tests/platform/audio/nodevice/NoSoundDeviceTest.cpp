/*
 * Runs the engine with OpenAL Soft left without a device and checks that the game side carries on:
 * a looping source still counts as playing, the service still reports the music, and the warning
 * is logged once. The driver list is set during static initialisation, before a test can open the
 * first device.
 */
#include <cstdlib>

#include <gtest/gtest.h>

#include "platform/audio/AudioRegistration.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/AudioSource.h"
#include "testing/EngineFixture.h"

namespace sl::testing {
namespace {

// A driver list naming no real driver: OpenAL Soft then opens no device, as on a machine
// without a sound card.
const bool noDriver = [] { return setenv("ALSOFT_DRIVERS", "none-here", 1) == 0; }();

class NoSoundDeviceTest : public EngineTest {
protected:
  NoSoundDeviceTest() {
    registerAudioComponents();
    // A static call, so what it resets is not tied to one service and could otherwise carry over
    // between tests of the same process.
    AudioService::forgetMissingDeviceTold();
  }
  AudioService& audio() { return engine().service<AudioService>(); }
};

TEST_F(NoSoundDeviceTest, TheGamePlaysOnSilentlyAndSaysSoOnce) {
  ASSERT_TRUE(noDriver);
  GameObject* object = GameObject::create("Background Music");
  auto* music = object->addComponent<AudioSource>();
  std::vector<float> samples(22050, 0.25f);
  // 22050 samples at 22050 Hz last one second; looping keeps the source playing however long the
  // 90 frames take.
  music->clip = std::make_shared<AudioClip>("MenuMusic", 1, 22050, samples);
  music->loop = true;
  music->play();

  EXPECT_FALSE(audio().useDevice());
  EXPECT_FALSE(audio().useDevice());
  frames(90);

  EXPECT_TRUE(music->isPlaying()) << "the silent backend still keeps account of what plays";
  ASSERT_TRUE(audio().music());
  EXPECT_EQ(audio().music()->clip->name(), "MenuMusic");
  int warnings = 0;
  for (const LogLine& line : log().lines())
    if (line.text == "OpenAL Soft found no sound device; the game runs without sound") ++warnings;
  EXPECT_EQ(warnings, 1) << "one line for the whole run, however often a device is asked for";
}

}  // namespace
}  // namespace sl::testing
