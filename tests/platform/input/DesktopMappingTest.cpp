/*
 * Checks how named buttons are bound to keys and mouse buttons, what a rebind does to the button
 * that held the input before, and which of it reaches the stored preferences. Most tests change
 * one mapping and then load a second from the same store, so what was written is judged by what
 * reads back. The last two go through InputService instead: device changes are set first and read
 * after a frame has run. Each test has its own store in its own folder, which the static Prefs
 * points at while the fixture lives.
 */
#include "platform/input/DesktopMapping.h"

#include <memory>

#include "platform/input/InputModule.h"
#include "platform/input/InputService.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/Prefs.h"
#include "testing/EngineFixture.h"

namespace sl::testing {
namespace {

class DesktopMappingTest : public EngineTest {
protected:
  DesktopMappingTest() {
    registerInputModule();
    store_ = KeyValueStore::open(folder_.path() / "prefs.sqlite3");
    // Prefs gets a plain pointer while store_ keeps ownership, so the fixture has to outlive every
    // use of Prefs in a test.
    Prefs::use(store_.get());
  }
  // The body runs before the members are destroyed, so Prefs lets go of the store while it still
  // exists.
  ~DesktopMappingTest() override { Prefs::use(nullptr); }

  static DeviceInput key(Key k) { return DeviceInput::ofKey(k); }
  InputService& input() { return engine().service<InputService>(); }

  // Declared before store_ and therefore destroyed after it: the store goes first, then the folder
  // its file lies in.
  TempFolder folder_;
  std::unique_ptr<KeyValueStore> store_;
};

TEST_F(DesktopMappingTest, InputNamesReadBackAsTheSameInput) {
  // Mouse buttons 0 to 2 have words for names; index 4 shows that the others are numbered from
  // one, so it reads "Mouse 5".
  const struct {
    DeviceInput input;
    const char* name;
  } cases[] = {
      {DeviceInput::ofMouse(0), "Mouse Left"},
      {DeviceInput::ofMouse(1), "Mouse Right"},
      {DeviceInput::ofMouse(2), "Mouse Middle"},
      {DeviceInput::ofMouse(4), "Mouse 5"},
      {key(SDL_SCANCODE_K), "K"},
      {key(SDL_SCANCODE_LSHIFT), "Left Shift"},
      {key(SDL_SCANCODE_SPACE), "Space"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.input.name(), c.name);
    EXPECT_EQ(DeviceInput::fromName(c.name), c.input);
  }
  // Reading a name ignores case. A name that fits no input gives a result that tests as false, not
  // some default input.
  EXPECT_EQ(DeviceInput::fromName("mouse left"), DeviceInput::ofMouse(0));
  EXPECT_FALSE(DeviceInput::fromName("Banana"));
  EXPECT_FALSE(DeviceInput::fromName(""));
}

TEST_F(DesktopMappingTest, AKeyAnotherButtonHoldsIsSwappedAndBothAreStored) {
  DesktopMapping mapping;
  // E is Lean Right's by default and the left mouse button is Fire's. Binding Fire to E therefore
  // hands Lean Right the left button, and both changes are stored at once.
  ASSERT_TRUE(mapping.bind("Fire", key(SDL_SCANCODE_E)));
  EXPECT_EQ(mapping.inputOf("Fire"), key(SDL_SCANCODE_E));
  EXPECT_EQ(mapping.inputOf("Lean Right"), DeviceInput::ofMouse(0));
  EXPECT_EQ(Prefs::getString("BindFire"), "E");
  EXPECT_EQ(Prefs::getString("BindLeanRight"), "Mouse Left");
  // A free key takes no other button with it.
  ASSERT_TRUE(mapping.bind("Toggle Camera", key(SDL_SCANCODE_K)));
  EXPECT_EQ(mapping.buttonFor(key(SDL_SCANCODE_T)), nullptr);
  EXPECT_EQ(Prefs::getString("BindToggleCamera"), "K");

  DesktopMapping reloaded;
  reloaded.load();
  EXPECT_TRUE(std::ranges::equal(reloaded.bindings(), mapping.bindings()));
  reloaded.resetToDefaults();
  EXPECT_TRUE(std::ranges::equal(reloaded.bindings(), DesktopMapping::defaults()));
  // A third mapping shows that the reset reached the store too: had it changed only the object,
  // Fire would load as E again.
  DesktopMapping afterReset;
  afterReset.load();
  EXPECT_EQ(afterReset.inputOf("Fire"), DeviceInput::ofMouse(0));
}

// Escape stays the way back: neither Pause nor its key moves.
// "Steady" shares Sprint's key by design: it moves with Sprint and is never bound on its own.
TEST_F(DesktopMappingTest, AFollowerMovesWithTheButtonItFollows) {
  DesktopMapping mapping;
  EXPECT_EQ(mapping.buttonsFor(key(SDL_SCANCODE_LSHIFT)), (std::vector<std::string>{"Sprint", "Steady"}));
  EXPECT_FALSE(mapping.bind("Steady", key(SDL_SCANCODE_K)));
  ASSERT_TRUE(mapping.bind("Sprint", key(SDL_SCANCODE_K)));
  EXPECT_EQ(mapping.inputOf("Steady"), key(SDL_SCANCODE_K));
  EXPECT_TRUE(mapping.buttonsFor(key(SDL_SCANCODE_LSHIFT)).empty());
  // Taking Sprint's key swaps with Sprint, and Steady goes along.
  ASSERT_TRUE(mapping.bind("Jump", key(SDL_SCANCODE_K)));
  // Jump held Space and takes K, so Sprint receives Space in exchange.
  EXPECT_EQ(mapping.inputOf("Sprint"), key(SDL_SCANCODE_SPACE));
  EXPECT_EQ(mapping.inputOf("Steady"), key(SDL_SCANCODE_SPACE));
  // A follower gets no entry of its own. After loading, its input comes from Sprint's, so the two
  // cannot drift apart in the store.
  EXPECT_EQ(Prefs::getString("BindSteady"), "");
  DesktopMapping reloaded;
  reloaded.load();
  EXPECT_EQ(reloaded.inputOf("Steady"), key(SDL_SCANCODE_SPACE));
}

TEST_F(DesktopMappingTest, UnknownAndFixedButtonsAndUnboundInputsAreRefused) {
  DesktopMapping mapping;
  EXPECT_FALSE(mapping.bind("Dance", key(SDL_SCANCODE_K)));
  EXPECT_FALSE(mapping.bind("Fire", DeviceInput{}));
  EXPECT_FALSE(mapping.bind("Pause", key(SDL_SCANCODE_P)));
  EXPECT_FALSE(mapping.bind("Fire", key(SDL_SCANCODE_ESCAPE)));
  // A refused bind must leave the whole mapping as it was and write nothing for the button.
  EXPECT_TRUE(std::ranges::equal(mapping.bindings(), DesktopMapping::defaults()));
  EXPECT_EQ(Prefs::getString("BindFire"), "");
}

// An edited or damaged store never leaves two buttons on one input or a button on nothing known.
TEST_F(DesktopMappingTest, AStoredBindingThatIsNoInputOrIsTakenIsReported) {
  // The values are written past bind, which would have refused or swapped them, so load has to
  // sort them out itself.
  Prefs::setString("BindReload", "Banana");
  Prefs::setString("BindJump", "K");
  Prefs::setString("BindUse", "K");
  DesktopMapping mapping;
  mapping.load();
  // The two bad values end differently: an unreadable name leaves Reload on its default R, while
  // the second claim to K leaves Use with no input.
  EXPECT_EQ(mapping.inputOf("Reload"), key(SDL_SCANCODE_R));
  EXPECT_EQ(mapping.inputOf("Jump"), key(SDL_SCANCODE_K));
  EXPECT_EQ(mapping.inputOf("Use"), DeviceInput{});
  EXPECT_TRUE(
      log().contains("Persistent store: BindReload holds \"Banana\", which is no key or mouse button; Reload keeps R"));
  EXPECT_TRUE(
      log().contains("Persistent store: BindUse gives K, which an earlier button already has; Use is left unbound"));
}

TEST_F(DesktopMappingTest, ARebindAppliesAtOnceAndLetsGoOfWhatTheKeyHeld) {
  input().setKey(SDL_SCANCODE_R, true);
  frames(1);
  ASSERT_TRUE(input().virtualInput().button("Reload"));
  // R moves to Fire while still held: Reload must not stay held, and R's release must let Fire go.
  ASSERT_TRUE(input().rebind("Fire", key(SDL_SCANCODE_R)));
  frames(1);
  EXPECT_FALSE(input().virtualInput().button("Reload"));
  // buttonDown is true just in the frame of a new press, so R goes up for one frame before it is
  // pressed again for Fire.
  input().setKey(SDL_SCANCODE_R, false);
  frames(1);
  input().setKey(SDL_SCANCODE_R, true);
  frames(1);
  EXPECT_TRUE(input().virtualInput().buttonDown("Fire"));
  EXPECT_FALSE(input().virtualInput().button("Reload"));
  // The swap gave Reload the left mouse button that Fire had, so a click now reloads.
  input().setMouseButton(0, true);
  frames(1);
  EXPECT_TRUE(input().virtualInput().buttonDown("Reload"));
}

TEST_F(DesktopMappingTest, TheFirstInputOfAFrameIsTheLowestKeyThenAMouseButton) {
  EXPECT_FALSE(input().inputDown());
  // The presses arrive as mouse, Z, B, yet B is reported: the order is by key, then mouse, not by
  // arrival.
  input().setMouseButton(1, true);
  input().setKey(SDL_SCANCODE_Z, true);
  input().setKey(SDL_SCANCODE_B, true);
  frames(1);
  EXPECT_EQ(input().inputDown(), key(SDL_SCANCODE_B));
  frames(1);
  EXPECT_FALSE(input().inputDown());
  // B, Z and mouse button 1 are still held here, but just new presses count, so the middle button
  // is the one reported.
  input().setMouseButton(2, true);
  frames(1);
  EXPECT_EQ(input().inputDown(), DeviceInput::ofMouse(2));
}

}  // namespace
}  // namespace sl::testing
