/*
 * Tests audio sources in a running engine: how scene files fill them in, how the player's volumes
 * scale them, and how console commands check and print them. Scenes are loaded from JSON text and
 * the sources found by object name. Console lines go through run(), which lets a command step this
 * engine's frames and collects its output in a string. Wrong content shows as ContentError, a
 * failed console check as CheckFailure and a malformed command as CommandError.
 */
#include <sstream>

#include <gtest/gtest.h>

#include "TestClips.h"
#include "platform/audio/AudioRegistration.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Console.h"
#include "testing/EngineFixture.h"

namespace sl::testing {
namespace {

class AudioSceneTest : public EngineTest {
protected:
  AudioSceneTest() { registerAudioComponents(); }

  // Hands the console a callback for stepping frames, so "step 1" advances the fixture's own
  // engine. Exceptions from a command pass through to the test, and printed text adds up in out_
  // over several calls.
  void run(const std::string& line) {
    ConsoleContext context{engine(), [this](int n) { frames(n); }, kStep, out_};
    Console::execute(context, line);
  }
  std::ostringstream out_;
};

TEST_F(AudioSceneTest, SceneFilesNameClipsAndRollOff) {
  loadScene(R"({"objects": [{"name": "Soldier", "components": [{"type": "AudioSource",
      "clip": "GunShot", "spatialBlend": 1, "rolloffMode": "Linear", "maxDistance": 10,
      "dopplerLevel": 0, "bypassEffects": true, "bypassListenerEffects": true, "bypassReverbZones": true}]}]})");
  auto* source = engine().findAny("Soldier")->getComponent<AudioSource>();
  // Asserted because the next lines dereference the clip.
  ASSERT_TRUE(source->clip);
  EXPECT_EQ(source->clip->name(), "GunShot");
  EXPECT_GT(source->clip->lengthSeconds(), 0.f);
  SourceSettings settings = source->settings();
  EXPECT_EQ(settings.rolloff, RolloffMode::Linear);
  EXPECT_FLOAT_EQ(settings.maxDistance, 10.f);
  EXPECT_FLOAT_EQ(settings.dopplerLevel, 0.f);
  EXPECT_TRUE(settings.bypassEffects && settings.bypassListenerEffects && settings.bypassReverbZones);
}

TEST_F(AudioSceneTest, BadClipOrRollOffNamesTheFieldAndWhatWasWrong) {
  struct Case {
    const char* component;
    const char* message;
  };
  for (Case c : {Case{R"({"type": "AudioSource", "clip": "NoSuchClip"})",
                      "(scene Test): /objects/0/components/0/clip: no audio clip named \"NoSuchClip\""},
                 Case{R"({"type": "AudioSource", "clip": 3})",
                      "(scene Test): /objects/0/components/0/clip: expected an audio clip name, got 3"},
                 Case{R"({"type": "AudioSource", "rolloffMode": "Cubic"})",
                      "(scene Test): /objects/0/components/0/rolloffMode: expected \"Logarithmic\" or \"Linear\", got "
                      "\"Cubic\""}}) {
    // Only the component differs between rows, so each error path starts with
    // /objects/0/components/0.
    std::string scene = std::string(R"({"objects": [{"name": "Soldier", "components": [)") + c.component + "]}]}";
    try {
      loadScene(scene);
      // Records the failure without leaving the test, so the remaining rows are still tried.
      ADD_FAILURE() << "loaded " << scene;
    } catch (const ContentError& error) {
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    }
  }
}

// The player's volumes: sources marked as music follow one, every other sound the other, on top
// of each source's own volume, from the end of the frame.
TEST_F(AudioSceneTest, MusicAndEffectsVolumesScaleTheirOwnSources) {
  loadScene(R"({"objects": [
      {"name": "Music", "components": [{"type": "AudioSource", "clip": "GunShot", "music": true, "volume": 0.8}]},
      {"name": "Shot", "components": [{"type": "AudioSource", "clip": "GunShot", "volume": 0.5}]}]})");
  AudioService& audio = engine().service<AudioService>();
  audio.setVolumes(0.5f, 0.2f);
  // The source's own 0.8 times the music volume 0.5 gives 0.4; the shot's 0.5 times the effects
  // volume 0.2 gives 0.1. Swapped volumes would give 0.16 and 0.25.
  EXPECT_FLOAT_EQ(engine().findAny("Music")->getComponent<AudioSource>()->settings().volume, 0.4f);
  EXPECT_FLOAT_EQ(engine().findAny("Shot")->getComponent<AudioSource>()->settings().volume, 0.1f);
  // Outside [0, 1] is clamped: a louder-than-full setting cannot overdrive a source.
  audio.setVolumes(3.f, -1.f);
  // 3 is taken as 1, which leaves the source's own 0.8, and -1 as 0, which silences the shot.
  EXPECT_FLOAT_EQ(engine().findAny("Music")->getComponent<AudioSource>()->settings().volume, 0.8f);
  EXPECT_FLOAT_EQ(engine().findAny("Shot")->getComponent<AudioSource>()->settings().volume, 0.f);
}

TEST_F(AudioSceneTest, ExpectMusicChecksTheNewestMusicClipAndVolume) {
  // With no music playing yet the check has to fail, not pass for lack of anything to compare.
  EXPECT_THROW(run("expect-music MenuMusic 1"), CheckFailure);
  GameObject* music = GameObject::create("Background Music");
  auto* source = music->addComponent<AudioSource>();
  source->clip = toneClip("MenuMusic", 5.f);
  source->loop = true;
  source->volume = 0.25f;
  source->play();
  // Lets a frame pass after play() before the music is checked.
  run("step 1");
  run("expect-music MenuMusic 0.25");
  try {
    run("expect-music MenuMusic 1.0");
    ADD_FAILURE() << "volume 0.25 passed as 1.0";
  } catch (const CheckFailure& failure) {
    // The wanted volume appears as it was typed, "1.0", and the found one as the source's value.
    EXPECT_STREQ(failure.what(), "expected music \"MenuMusic\" at volume 1.0, found \"MenuMusic\" at volume 0.25");
  }
  EXPECT_THROW(run("expect-music GamePlayMusic 0.25"), CheckFailure);
  // A volume that is not a number is an error in the command itself, so it has a different
  // exception type from music that does not match.
  EXPECT_THROW(run("expect-music MenuMusic loud"), CommandError);
}

TEST_F(AudioSceneTest, PrintShowsASourcesClipAndState) {
  loadScene(R"({"objects": [{"name": "Speaker", "components": [{"type": "AudioSource", "clip": "ButtonClick"}]}]})");
  // The console reaches the component by object name, type name and operation name. The print that
  // follows must then end in "playing".
  run("call Speaker AudioSource Play");
  run("print Speaker");
  EXPECT_EQ(out_.str(), "Speaker active=true audio=\"ButtonClick\" volume=1 playing\n");
}

}  // namespace
}  // namespace sl::testing
