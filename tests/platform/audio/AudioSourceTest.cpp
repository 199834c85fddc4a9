/*
 * Checks how AudioSource components start, overlap, stop and end their sounds as the engine steps,
 * and what the AudioService reports about them. Tests usually place a source with sourceOn(), play
 * generated tones of known length, run an exact amount of time, and then look at isPlaying() or
 * the service's list of voices. The main clip has one voice that play() restarts, while each
 * one-shot gets a voice of its own. Later tests cover position and listener, the choice of current
 * music, and swapping the backend during play.
 */
#include <gtest/gtest.h>

#include "TestClips.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioRegistration.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioBackend.h"
#include "testing/EngineFixture.h"

namespace sl::testing {
namespace {

class AudioSourceTest : public EngineTest {
protected:
  AudioSourceTest() { registerAudioComponents(); }

  // The object owns the returned component, so the reference is good only while that object lives.
  // Calling it twice with one name makes two separate objects.
  AudioSource& sourceOn(const std::string& name, const glm::vec3& position = glm::vec3(0.f)) {
    GameObject* object = GameObject::create(name);
    object->transform().setPosition(position);
    return *object->addComponent<AudioSource>();
  }
  AudioService& audio() { return engine().service<AudioService>(); }

  ClipPtr second_ = toneClip("Second", 1.f);
  ClipPtr half_ = toneClip("Half", 0.5f);
};

TEST_F(AudioSourceTest, OneShotEndsAfterItsClipsLengthOfGameTime) {
  AudioSource& source = sourceOn("Gun");
  source.playOneShot(second_);
  // A 1 s clip takes 60 steps, so it must still sound after 59 and be gone after one more.
  frames(59);
  EXPECT_TRUE(source.isPlaying());
  frames(1);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_TRUE(audio().voices().empty());
}

TEST_F(AudioSourceTest, OneShotsOverlapInsteadOfInterrupting) {
  AudioSource& source = sourceOn("Gun");
  source.playOneShot(second_);
  seconds(0.5);
  // The shots start at 0 and 0.5 s. At 1 s the first has ended and the second is 0.5 s in; at 1.5
  // s both are over.
  source.playOneShot(second_);
  ASSERT_EQ(audio().voices().size(), 2u);
  seconds(0.5);
  auto left = audio().voices();
  ASSERT_EQ(left.size(), 1u);
  EXPECT_NEAR(left[0].seconds, 0.5f, 1e-3f);
  seconds(0.5);
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, OneShotLeavesTheMainClipPlaying) {
  AudioSource& source = sourceOn("Manager");
  source.clip = second_;
  source.loop = true;
  source.play();
  source.playOneShot(half_);
  // Long enough for the 0.5 s one-shot to end, so the one voice left must be the looping main
  // clip.
  seconds(0.75);
  auto voices = audio().voices();
  ASSERT_EQ(voices.size(), 1u);
  EXPECT_EQ(voices[0].clip, second_);
}

TEST_F(AudioSourceTest, LoopingSourceKeepsPlayingAndWraps) {
  AudioSource& source = sourceOn("Music");
  source.clip = second_;
  source.loop = true;
  source.play();
  seconds(3.25);
  EXPECT_TRUE(source.isPlaying());
  // 3.25 s into a 1 s loop is three full passes and 0.25 s of the fourth.
  EXPECT_NEAR(audio().voices().at(0).seconds, 0.25f, 1e-3f);
}

TEST_F(AudioSourceTest, ClipEndsAfterItsLengthDividedByPitch) {
  struct Case {
    float pitch;
    double seconds;
  };
  // At pitch 2 the 1 s clip is over in 0.5 s, and at pitch 0.5 it takes 2 s. Stopping one step
  // short and then taking that step pins the end to a single frame.
  for (Case c : {Case{1.f, 1.0}, Case{2.f, 0.5}, Case{0.5f, 2.0}}) {
    SCOPED_TRACE(c.pitch);
    AudioSource& source = sourceOn("Voice");
    source.clip = second_;
    source.pitch = c.pitch;
    source.play();
    seconds(c.seconds - kStep);
    EXPECT_TRUE(source.isPlaying());
    frames(1);
    EXPECT_FALSE(source.isPlaying());
  }
}

TEST_F(AudioSourceTest, PlayAgainRestartsTheMainClip) {
  AudioSource& source = sourceOn("Music");
  source.clip = second_;
  source.play();
  seconds(0.75);
  source.play();
  seconds(0.75);
  // 1.5 s have passed in all, more than the clip's length, so it plays on only because the second
  // play() went back to the start. The single voice shows that the first was replaced, not
  // layered.
  EXPECT_TRUE(source.isPlaying());
  EXPECT_EQ(audio().voices().size(), 1u);
}

TEST_F(AudioSourceTest, StopSilencesTheClipAndItsOneShots) {
  AudioSource& source = sourceOn("Gun");
  source.clip = second_;
  source.play();
  source.playOneShot(second_);
  source.stop();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_TRUE(audio().voices().empty());
}

TEST_F(AudioSourceTest, DisablingOrDeactivatingSilences) {
  AudioSource& a = sourceOn("A");
  AudioSource& b = sourceOn("B");
  for (AudioSource* s : {&a, &b}) {
    s->clip = second_;
    // Looping keeps the voices from ending by themselves, so their absence below is due to the
    // component or the object being switched off.
    s->loop = true;
    s->play();
  }
  a.setEnabled(false);
  b.gameObject().setActive(false);
  frames(1);
  EXPECT_TRUE(audio().voices().empty());
}

TEST_F(AudioSourceTest, PlayingADisabledSourceWarnsAndPlaysNothing) {
  AudioSource& source = sourceOn("Off");
  source.clip = second_;
  source.setEnabled(false);
  source.play();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_TRUE(log().contains("AudioSource on \"Off\" cannot play: it is not active and enabled"));
}

TEST_F(AudioSourceTest, PlayOnEnableStartsTheClipEachTimeItIsEnabled) {
  loadScene(R"({"objects": [{"name": "Ambience", "components": [
      {"type": "AudioSource", "clip": null, "loop": true, "playOnEnable": true}]}]})");
  auto* source = engine().findAny("Ambience")->getComponent<AudioSource>();
  EXPECT_FALSE(source->isPlaying());  // no clip, nothing to play
  source->clip = second_;
  // Switching off and on again gives the enable event a second chance, now with a clip to play.
  source->setEnabled(false);
  source->setEnabled(true);
  EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlayAtPointSoundsThereAndRemovesItself) {
  AudioSource* source = AudioSource::playClipAtPoint(half_, {4.f, 0.f, 2.f}, 0.8f);
  ASSERT_NE(source, nullptr);
  auto voices = audio().voices();
  ASSERT_EQ(voices.size(), 1u);
  EXPECT_EQ(voices[0].position, glm::vec3(4.f, 0.f, 2.f));
  // A spatial blend of 1 makes the sound fully positional, as a sound tied to a point has to be.
  EXPECT_FLOAT_EQ(voices[0].spatialBlend, 1.f);
  EXPECT_FLOAT_EQ(voices[0].volume, 0.8f);
  seconds(0.5 - kStep);
  // The object is looked up by name because it is removed with the sound, after which the source
  // pointer must not be used.
  EXPECT_NE(engine().findAny("Clip at point"), nullptr);
  frames(1);
  EXPECT_EQ(engine().findAny("Clip at point"), nullptr);
}

TEST_F(AudioSourceTest, SoundRunsOnWhileTheGameIsPaused) {
  AudioSource& source = sourceOn("Music");
  source.clip = second_;
  source.play();
  Time::setTimeScale(0.f);
  // The time scale is 0, yet a second of frames still plays the 1 s clip to its end, so audio does
  // not follow the scaled clock.
  seconds(1.0);
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, SourceFollowsItsObjectAndIsHeardFromTheListener) {
  GameObject* ears = GameObject::create("Camera");
  ears->addComponent<AudioListener>();
  AudioSource& source = sourceOn("Soldier", {0.f, 0.f, 2.f});
  source.clip = second_;
  source.spatialBlend = 1.f;
  source.rolloffMode = RolloffMode::Linear;
  source.minDistance = 1.f;
  source.maxDistance = 10.f;
  source.loop = true;
  source.play();
  // Moved after play() has begun, so the frame below has to carry the new position to the voice.
  source.transform().setPosition({0.f, 0.f, 5.5f});
  ears->transform().setPosition({0.f, 0.f, 0.f});
  frames(1);
  VoiceReport voice = audio().voices().at(0);
  EXPECT_EQ(voice.position, glm::vec3(0.f, 0.f, 5.5f));
  // Linear roll-off from 1 to 10 at a distance of 5.5 gives (10 - 5.5) / (10 - 1) = 0.5.
  EXPECT_NEAR(voice.heardVolume, 0.5f, 1e-5f);
  ears->transform().setPosition({0.f, 0.f, 5.5f});
  // The listener now stands at the source, inside the minimum distance, so the volume is full. No
  // frame runs in between: the report uses the listener's present position.
  EXPECT_NEAR(audio().voices().at(0).heardVolume, 1.f, 1e-5f);
}

TEST_F(AudioSourceTest, MusicIsTheNewestNonPositionalMainClip) {
  AudioSource& first = sourceOn("Background Music");
  first.clip = toneClip("MenuMusic", 5.f);
  first.play();
  AudioSource& second = sourceOn("Background Music");
  second.clip = toneClip("GamePlayMusic", 5.f);
  // Silent music still counts as the current music, so it must be chosen over the older, audible
  // one.
  second.volume = 0.f;
  second.play();
  AudioSource& buttons = sourceOn("Sound Manager");
  // The next two sounds are newer but must be passed over: this is a one-shot and not a main clip,
  // and the footsteps are positional.
  buttons.playOneShot(half_);
  AudioSource& footsteps = sourceOn("Soldier");
  footsteps.spatialBlend = 1.f;
  footsteps.clip = second_;
  footsteps.play();

  auto music = audio().music();
  ASSERT_TRUE(music);
  EXPECT_EQ(music->clip->name(), "GamePlayMusic");
  EXPECT_FLOAT_EQ(music->volume, 0.f);
  second.volume = 1.f;  // a volume change is seen without restarting the music
  EXPECT_FLOAT_EQ(audio().music()->volume, 1.f);
}

TEST_F(AudioSourceTest, NewBackendTakesOverTheSources) {
  AudioSource& source = sourceOn("Music");
  source.clip = second_;
  // The source was made under the old backend and must be able to play on the new one without
  // being created again.
  audio().useBackend(std::make_unique<NullAudioBackend>());
  source.play();
  EXPECT_TRUE(source.isPlaying());
}

TEST_F(AudioSourceTest, MusicCarriesOnFromWhereItWasOnANewBackend) {
  AudioSource& music = sourceOn("Background Music");
  music.clip = toneClip("MenuMusic", 4.f);
  music.loop = true;
  music.play();
  AudioSource& gun = sourceOn("Gun");
  seconds(1.5);
  // Fired just before the swap, so the 0.5 s clip could not have run out by itself when the voices
  // are counted.
  gun.playOneShot(half_);
  audio().useBackend(std::make_unique<NullAudioBackend>());
  auto voices = audio().voices();
  ASSERT_EQ(voices.size(), 1u) << "the one-shot in flight ends with the old backend";
  EXPECT_EQ(voices[0].clip->name(), "MenuMusic");
  // The new backend picks the music up at 1.5 s of its 4 s, not from the beginning.
  EXPECT_NEAR(voices[0].seconds, 1.5f, 1e-3f);
  EXPECT_TRUE(voices[0].loop);
}

}  // namespace
}  // namespace sl::testing
