/*
 * Loads SoundManager objects from scene JSON, calls them as screens and buttons do, and reads the
 * outcome from the voices the AudioService reports. The fixture registers the component types,
 * fills the clip library with generated tones and points Prefs at a temporary store, all of which
 * must happen before a scene loads. Music volume and the sound switch travel through GlobalValue
 * into that store, where the manager picks them up. Tests then step frames or seconds before
 * looking, so that the audio side has caught up with the calls.
 */
#include "audio/SoundManager.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "audio/SoundRegistration.h"
#include "core/GlobalValue.h"
#include "platform/audio/AudioRegistration.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/audio/TestClips.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiRegistration.h"
#include "testing/EngineFixture.h"

namespace sl::testing {
namespace {

class SoundManagerTest : public EngineTest {
protected:
  SoundManagerTest() {
    // The scene JSON names its components by type, so the types must be registered before the
    // first load.
    registerAudioComponents();
    registerSoundComponents();
    for (const char* name : {"TrackA", "TrackB", "TrackC", "Click", "BoomA", "BoomB", "BoomC"})
      ClipLibrary::game().add(toneClip(name, 2.f));
    // Short enough for the tests to outlast it and see its object removed; the other clips last 2
    // s and keep sounding through the short checks.
    ClipLibrary::game().add(toneClip("HalfSecond", 0.5f));
    store_ = KeyValueStore::open(folder_.path() / "prefs.sqlite3");
    Prefs::use(store_.get());
    // An unstored music volume reads 0, so without this the music would start silent.
    GlobalValue::SetGameMusic(1.f);
  }
  // Prefs holds a plain pointer to the store. This body runs before the members are destroyed, so
  // the pointer is cleared while the store is still alive.
  ~SoundManagerTest() override { Prefs::use(nullptr); }

  // A manager object as designers place it, with `extra` JSON members on the SoundManager.
  static std::string managerObject(const std::string& extra, const std::string& name = "SoundManager") {
    // `extra` follows the built-in defaultSounds, so a test that passes its own defaultSounds
    // writes that member twice, and the tests that do so count on the later one. The text begins
    // with a brace, which the button test strips to put an id in front.
    return R"({"name": ")" + name + R"(", "components": [{"type": "AudioSource"}, {"type": "SoundManager",
        "defaultSounds": {"bgMenuMusic": "TrackA", "buttonClickSound": "Click"})" +
           (extra.empty() ? "" : ", " + extra) + "}]}";
  }
  void loadManager(const std::string& extra) {
    loadScene(R"({"objects": [)" + managerObject(extra) + "]}");
    // One frame lets the manager start its music before the test looks at it.
    frames(1);
  }
  // Looks the object up by name on each call, so it follows scene reloads. It must exist, as the
  // result is dereferenced unchecked.
  SoundManager& manager() { return *engine().findAny("SoundManager")->getComponent<SoundManager>(); }

  std::vector<VoiceReport> voices() { return engine().service<AudioService>().voices(); }
  // Returns copies taken at the time of the call; call again after stepping frames to see newer
  // values.
  std::vector<VoiceReport> voicesOf(const std::string& clip) {
    std::vector<VoiceReport> out;
    for (const VoiceReport& v : voices())
      if (v.clip->name() == clip) out.push_back(v);
    return out;
  }
  std::vector<std::string> oneShotNames() {
    std::vector<std::string> out;
    for (const VoiceReport& v : voices())
      if (v.oneShot) out.push_back(v.clip->name());
    // Sorted so that expected lists do not depend on the order in which voices are reported.
    std::sort(out.begin(), out.end());
    return out;
  }

  // The store is declared after the folder and so is destroyed before the folder that holds its
  // file.
  TempFolder folder_;
  std::unique_ptr<KeyValueStore> store_;
};

// One row of the list-size test. `list` is pasted unchanged as the JSON value of backgroundMusic,
// so it has to be a valid array; `loops` matters only when `plays` is true.
struct MusicListCase {
  const char* name;
  const char* list;
  bool plays;
  bool loops;
};

class MusicListTest : public SoundManagerTest, public ::testing::WithParamInterface<MusicListCase> {};

TEST_P(MusicListTest, ListSizeDecidesWhetherScreenMusicPlaysAndLoops) {
  loadManager(std::string(R"("backgroundMusic": )") + GetParam().list);
  auto music = engine().service<AudioService>().music();
  ASSERT_EQ(music.has_value(), GetParam().plays);
  EXPECT_EQ(engine().find("Background Music") != nullptr, GetParam().plays);
  // The empty-list row ends here, since the lines below dereference the optional.
  if (!music) return;
  EXPECT_EQ(music->clip->name(), "TrackA");  // the screen's clip, not the list's first entry
  EXPECT_EQ(music->loop, GetParam().loops);
  EXPECT_FLOAT_EQ(music->spatialBlend, 0.f);
}

// The prefix is left empty, so a case is named by its row alone, such as /OneClip. A single clip
// loops, while two clips do not, which leaves room for another track to follow.
INSTANTIATE_TEST_SUITE_P(, MusicListTest,
                         ::testing::Values(MusicListCase{"Empty", "[]", false, false},
                                           MusicListCase{"OneClip", R"(["TrackB"])", true, true},
                                           MusicListCase{"TwoClips", R"(["TrackB", "TrackC"])", true, false}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(SoundManagerTest, MusicStartsAtStoredVolumeAndSetVolumeChangesItWithoutRestart) {
  // Replaces the fixture's volume of 1 before the load. The track must still get a voice at volume
  // 0, or there would be nothing to turn up later.
  GlobalValue::SetGameMusic(0.f);
  loadManager(R"("backgroundMusic": ["TrackA"])");
  ASSERT_EQ(voicesOf("TrackA").size(), 1u);
  EXPECT_FLOAT_EQ(voicesOf("TrackA")[0].volume, 0.f);
  // The start order identifies this playing of the clip: a restart would give a different value
  // even though the clip name stayed the same.
  const uint64_t started = voicesOf("TrackA")[0].startOrder;
  seconds(0.5);

  GlobalValue::SetGameMusic(1.f);
  manager().SetVolume();
  frames(1);
  ASSERT_EQ(voicesOf("TrackA").size(), 1u);
  EXPECT_FLOAT_EQ(voicesOf("TrackA")[0].volume, 1.f);
  EXPECT_EQ(voicesOf("TrackA")[0].startOrder, started);
  // Half a second has been played by now; a restarted track would be near zero. The bound of 0.4
  // leaves room for frame rounding.
  EXPECT_GT(voicesOf("TrackA")[0].seconds, 0.4f);
}

TEST_F(SoundManagerTest, PlaySoundMatchesNamesExactlyAndPlaysEveryMatch) {
  loadManager(R"("additionalGameSounds": [{"soundName": "Boom", "sound": "BoomA"},
      {"soundName": "Boom", "sound": "BoomB"}, {"soundName": "boom", "sound": "BoomC"}])");
  // With true the sound is flat, a spatial blend of 0; the call with false below sets the
  // manager's source to 1. "boom" differs only in case and must not match.
  manager().PlaySound("Boom", true);
  frames(1);
  EXPECT_EQ(oneShotNames(), (std::vector<std::string>{"BoomA", "BoomB"}));
  for (const VoiceReport& v : voices()) EXPECT_FLOAT_EQ(v.spatialBlend, 0.f);

  manager().PlaySound("Boom", false);
  frames(1);
  EXPECT_FLOAT_EQ(manager().audioSource->spatialBlend, 1.f);

  // The 2 s clips are still sounding, so they are stopped first; otherwise the empty list below
  // could not show that "BOOM" matched nothing.
  manager().audioSource->stop();
  manager().PlaySound("BOOM", true);
  frames(1);
  EXPECT_TRUE(oneShotNames().empty());
}

TEST_F(SoundManagerTest, AButtonBoundToPlaySoundPlaysItsNamedSoundsNonSpatially) {
  registerUiComponents();
  // The manager needs an id for the button to target. managerObject returns a whole object, so its
  // opening brace is dropped with substr(1) and supplied here together with the id.
  loadScene(R"({"objects": [{"id": "mgr", )" +
            managerObject(R"("additionalGameSounds": [{"soundName": "Boom", "sound": "BoomA"},
      {"soundName": "Boom", "sound": "BoomB"}, {"soundName": "Bang", "sound": "BoomC"}])")
                .substr(1) +
            R"(,
      {"id": "btn", "name": "btnBoom", "components": [{"type": "Button",
          "onClick": [{"target": "mgr", "component": "SoundManager", "op": "PlaySound", "arg": "Boom"}]}]}]})");
  frames(1);
  // Set to 1 beforehand so that the 0 checked at the end can only come from the click.
  manager().audioSource->spatialBlend = 1.f;
  engine().findAny("btnBoom")->getComponent<Button>()->click();
  frames(1);
  EXPECT_EQ(oneShotNames(), (std::vector<std::string>{"BoomA", "BoomB"}));
  EXPECT_FLOAT_EQ(manager().audioSource->spatialBlend, 0.f);
}

TEST_F(SoundManagerTest, PlaySoundAtLocationPlaysFromTheSpotAndLeavesTheSourceSpatial) {
  loadManager(R"("additionalGameSounds": [{"soundName": "Boom", "sound": "BoomA"}])");
  manager().PlaySoundAtLocation("Boom", {4.f, 0.f, 2.f});
  frames(1);
  ASSERT_EQ(voicesOf("BoomA").size(), 1u);
  EXPECT_EQ(voicesOf("BoomA")[0].position, glm::vec3(4.f, 0.f, 2.f));
  // The sound must come from a source of its own: the manager's source stays where the manager is
  // and could not play from the given spot.
  EXPECT_NE(voicesOf("BoomA")[0].source, manager().audioSource->sourceId());
  EXPECT_FLOAT_EQ(manager().audioSource->spatialBlend, 1.f);
}

TEST_F(SoundManagerTest, DefaultSoundsOverlapWithoutInterrupting) {
  loadManager("");
  manager().PlayDefaultSound(manager().defaultSounds.buttonClickSound);
  frames(10);
  manager().PlayDefaultSound(manager().defaultSounds.buttonClickSound);
  frames(1);
  auto clicks = voicesOf("Click");
  ASSERT_EQ(clicks.size(), 2u);
  EXPECT_FLOAT_EQ(clicks[0].spatialBlend, 0.f);
  // This expects voices in the order they started: the first click has played ten frames longer
  // than the second, and neither has cut the other off.
  EXPECT_GT(clicks[0].seconds, clicks[1].seconds);
}

// Result and pause windows leave the game frozen when they load the next screen.
TEST_F(SoundManagerTest, MusicClicksAndOneShotRemovalRunWhileTimeIsFrozen) {
  // Set before the load, so the start of the music and the calls below all happen in frozen time.
  Time::setTimeScale(0.f);
  loadManager(R"("backgroundMusic": ["TrackA"])");
  manager().PlayDefaultSound(manager().defaultSounds.buttonClickSound);
  manager().PlayClip(ClipLibrary::game().find("HalfSecond"), {1.f, 2.f, 3.f}, 0.5f, 2.f);
  // The clip lasts 0.5 s, so its object is still there after 0.25 s and must be gone after 0.75 s,
  // even though game time has not moved.
  seconds(0.25);
  EXPECT_GT(voicesOf("TrackA").at(0).seconds, 0.2f);
  EXPECT_GT(voicesOf("Click").at(0).seconds, 0.2f);
  EXPECT_NE(engine().find("One shot audio"), nullptr);
  seconds(0.5);
  EXPECT_EQ(engine().findAny("One shot audio"), nullptr);
}

TEST_F(SoundManagerTest, PlayClipSoundsFromItsObjectAndLeavesNothingBehind) {
  loadManager("");
  // The last two arguments are the volume and the distance at which the sound begins to fade, as
  // the checks on voice and source show.
  AudioSource* source = manager().PlayClip(ClipLibrary::game().find("HalfSecond"), {1.f, 2.f, 3.f}, 0.5f, 2.f);
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(source->gameObject().name(), "One shot audio");
  EXPECT_FLOAT_EQ(source->minDistance, 2.f);
  frames(1);
  ASSERT_EQ(voicesOf("HalfSecond").size(), 1u);
  VoiceReport voice = voicesOf("HalfSecond")[0];
  EXPECT_EQ(voice.position, glm::vec3(1.f, 2.f, 3.f));
  EXPECT_FLOAT_EQ(voice.volume, 0.5f);
  EXPECT_FLOAT_EQ(voice.spatialBlend, 1.f);
  // One frame and 0.4 s fall short of the clip's 0.5 s; another 0.2 s passes it, and both the
  // object and the voice must be gone.
  seconds(0.4);
  EXPECT_NE(engine().find("One shot audio"), nullptr);
  seconds(0.2);
  EXPECT_EQ(engine().findAny("One shot audio"), nullptr);
  EXPECT_TRUE(voicesOf("HalfSecond").empty());
}

// The settings window's sound switch: "GameSound" not 0 is off.
TEST_F(SoundManagerTest, SoundSwitchOffSilencesEveryOneShotButNotTheMusic) {
  // Set before any sound is asked for. The first three calls below then start no voice, whereas
  // PlayClip still returns a source and plays it at volume 0, so a caller can use the result and
  // the object still goes when the clip ends.
  GlobalValue::SetGameSound(1);
  loadManager(R"("backgroundMusic": ["TrackA"], "additionalGameSounds": [{"soundName": "Boom", "sound": "BoomA"}])");
  manager().PlayDefaultSound(manager().defaultSounds.buttonClickSound);
  manager().PlaySound("Boom", true);
  manager().PlaySoundAtLocation("Boom", {1.f, 0.f, 0.f});
  AudioSource* clip = manager().PlayClip(ClipLibrary::game().find("HalfSecond"), {0.f, 0.f, 0.f}, 1.f, 1.f);
  frames(1);
  EXPECT_TRUE(voicesOf("Click").empty());
  EXPECT_TRUE(voicesOf("BoomA").empty());
  ASSERT_EQ(voicesOf("HalfSecond").size(), 1u);
  EXPECT_FLOAT_EQ(voicesOf("HalfSecond")[0].volume, 0.f);
  EXPECT_EQ(clip->gameObject().name(), "One shot audio");
  EXPECT_EQ(voicesOf("TrackA").size(), 1u);
  seconds(0.6);
  EXPECT_EQ(engine().findAny("One shot audio"), nullptr);

  // Turned on again without a reload, so the switch has to be read at each call. The earlier click
  // never started, hence exactly one voice.
  GlobalValue::SetGameSound(0);
  manager().PlayDefaultSound(manager().defaultSounds.buttonClickSound);
  frames(1);
  EXPECT_EQ(voicesOf("Click").size(), 1u);
}

TEST_F(SoundManagerTest, FirstRandomTrackOfThreeIsNeverTrackZeroAndNoneRepeats) {
  // Forty seeds make a lucky pass unlikely. Each seed reloads the scene, so lastIndex starts again
  // from 0.
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    Random::seed(seed);
    loadManager(R"("backgroundMusic": ["TrackA", "TrackB", "TrackC"])");
    manager().NewRandomTrack();
    // A draw skips the track in lastIndex, and that is 0 after a load, so the first pick is always
    // 1 or 2. The loop below checks the same rule from whichever track came up.
    EXPECT_NE(manager().lastIndex, 0) << "seed " << seed;
    for (int call = 0; call < 5; ++call) {
      const int before = manager().lastIndex;
      manager().NewRandomTrack();
      EXPECT_NE(manager().lastIndex, before) << "seed " << seed;
    }
    frames(1);
    const char* names[] = {"TrackA", "TrackB", "TrackC"};
    // lastIndex counts in the order of the JSON list, so it can index the names directly.
    EXPECT_EQ(manager().bgmAudio->clip->name(), names[manager().lastIndex]);
  }
}

TEST_F(SoundManagerTest, RandomTrackWithFewerThanTwoTracksKeepsTheMusic) {
  for (const char* list : {R"([])", R"(["TrackB"])"}) {
    loadManager(std::string(R"("backgroundMusic": )") + list);
    manager().NewRandomTrack();  // must return: there is no other track to pick
    EXPECT_EQ(manager().lastIndex, 0) << list;
    frames(1);
    auto music = engine().service<AudioService>().music();
    // With one clip in the list the menu music TrackA plays on, not the list's TrackB; with an
    // empty list there is no music, and the optional must not be dereferenced.
    EXPECT_EQ(music ? music->clip->name() : "none", std::string(list) == "[]" ? "none" : "TrackA") << list;
  }
}

TEST_F(SoundManagerTest, MusicTrackOutsideTheListIsRefusedWithAWarning) {
  loadManager(R"("backgroundMusic": ["TrackA", "TrackB"])");
  manager().PlayMusicTrack(1);
  EXPECT_EQ(manager().bgmAudio->clip->name(), "TrackB");
  // The list has indexes 0 and 1, so 2 is just past its end and -1 just before its start. Both
  // must leave the clip and lastIndex as track 1 set them.
  manager().PlayMusicTrack(2);
  manager().PlayMusicTrack(-1);
  EXPECT_EQ(manager().bgmAudio->clip->name(), "TrackB");
  EXPECT_EQ(manager().lastIndex, 1);
  EXPECT_TRUE(log().contains("SoundManager.PlayMusicTrack: no track 2 (the music list has 2)"));
}

TEST_F(SoundManagerTest, SurvivorOutlivesSceneChangesWhileEachScenesMusicEndsWithIt) {
  loadManager(R"("dontDestroy": true, "backgroundMusic": ["TrackA"])");
  // Kept as a pointer so that the later checks can tell this very manager from a new one with the
  // same object name.
  SoundManager* survivor = &manager();
  ASSERT_EQ(voicesOf("TrackA").size(), 1u);

  // The next screen brings its own manager, which would start its own menu music.
  loadScene(R"({"objects": [)" +
            managerObject(
                R"("dontDestroy": true, "backgroundMusic": ["TrackC"], "defaultSounds": {"bgMenuMusic": "TrackC"})") +
            "]}");
  frames(2);
  EXPECT_EQ(SoundManager::Instance(), survivor);
  EXPECT_EQ(engine().findObjectsOfType<SoundManager>(), std::vector<SoundManager*>{survivor});
  EXPECT_TRUE(voicesOf("TrackC").empty());
  EXPECT_TRUE(voicesOf("TrackA").empty());  // the first screen's music ended with its scene

  // The survivor must still be able to start music in the new scene. It loops because the
  // survivor's own list holds one clip.
  survivor->StartMusic(ClipLibrary::game().find("TrackB"));
  frames(1);
  ASSERT_TRUE(engine().service<AudioService>().music());
  EXPECT_EQ(engine().service<AudioService>().music()->clip->name(), "TrackB");
  EXPECT_TRUE(engine().service<AudioService>().music()->loop);
}

TEST_F(SoundManagerTest, CopyAddedDuringPlayRemovesItselfBeforeItsFirstFrame) {
  loadManager(R"("dontDestroy": true, "backgroundMusic": ["TrackA"])");
  GameObject* copy = GameObject::create("Second");
  SoundManager* second = copy->addComponent<SoundManager>();
  // The fields are filled in after addComponent but before the next frame, so a copy that got as
  // far as starting its music would be heard as TrackB.
  second->backgroundMusic = {ClipLibrary::game().find("TrackB")};
  second->defaultSounds.bgMenuMusic = ClipLibrary::game().find("TrackB");
  frames(1);
  EXPECT_EQ(engine().findAny("Second"), nullptr);
  EXPECT_TRUE(voicesOf("TrackB").empty());
  EXPECT_EQ(voicesOf("TrackA").size(), 1u);
}

TEST_F(SoundManagerTest, ManagerMadeOnDemandStillPlaysClicks) {
  loadScene(R"({"objects": []})");
  // The scene has no manager, so Instance() has to make one, on an object named "SoundManager",
  // with none of the sounds or sources a designer would have set up.
  SoundManager* made = SoundManager::Instance();
  made->PlayDefaultSound(ClipLibrary::game().find("Click"));
  frames(1);
  EXPECT_EQ(voicesOf("Click").size(), 1u);
  EXPECT_EQ(&made->gameObject(), engine().find("SoundManager"));
}

// Starts its screen's music through the manager when created, as every screen does.
class TestScreen : public Component {
public:
  void onCreate() override {
    if (auto* manager = findObjectOfType<SoundManager>()) manager->StartMusic(manager->defaultSounds.bgLoading);
  }
};

// The screen's onCreate starts TrackB through the manager. When the manager's own turn to start
// music comes, it has to notice that and leave out TrackA; otherwise both tracks would sound.
TEST_F(SoundManagerTest, ScreenMusicIsNotDoubledByTheManagersOwnMenuMusic) {
  registerComponent<TestScreen>();
  loadScene(R"({"objects": [)" +
            managerObject(
                R"("backgroundMusic": ["TrackA"], "defaultSounds": {"bgMenuMusic": "TrackA", "bgLoading": "TrackB"})") +
            R"(, {"name": "Screen", "components": [{"type": "TestScreen"}]}]})");
  frames(1);
  EXPECT_EQ(voicesOf("TrackB").size(), 1u);
  EXPECT_TRUE(voicesOf("TrackA").empty());
}

TEST_F(SoundManagerTest, PlayModeReadsByName) {
  loadManager(R"("playMode": "Random")");
  EXPECT_EQ(manager().playMode, PlayMode::Random);
  try {
    // The load itself must throw. If it returns, the next line records the failure, since no
    // exception would reach the catch.
    loadScene(R"({"objects": [)" + managerObject(R"("playMode": "Shuffle")") + "]}");
    ADD_FAILURE() << "loaded a bad play mode";
  } catch (const ContentError& error) {
    // Searches for part of the message, so text around it, such as where the value was found, may
    // change freely.
    EXPECT_NE(std::string(error.what()).find(R"(playMode: expected "Order" or "Random", got "Shuffle")"),
              std::string::npos)
        << error.what();
  }
}

}  // namespace
}  // namespace sl::testing
