/*
 * Checks GlobalValue's settings against a real key-value store in a temporary folder, new for each
 * test. Values are often written through one layer and read through another, GlobalValue on one
 * side and Prefs or the store on the other, so a wrong key or type cannot cancel itself out. Prefs
 * keeps a pointer to the current store: it is set after opening and must be cleared before the
 * store is closed or destroyed.
 */
#include "core/GlobalValue.h"

#include <climits>

#include "core/Difficulty.h"

#include <gtest/gtest.h>

#include "platform/store/KeyValueStore.h"
#include "platform/store/Prefs.h"
#include "testing/EngineFixture.h"

namespace sl {
namespace {

class GlobalValueTest : public ::testing::Test {
protected:
  void SetUp() override {
    store = KeyValueStore::open(folder.path() / "prefs.sqlite3");
    // A fatal failure in SetUp makes googletest skip the test body, so no test runs without a
    // store.
    ASSERT_TRUE(store);
    Prefs::use(store.get());
  }
  // Runs before the fixture's members are destroyed, so Prefs never points at a store that is
  // gone.
  void TearDown() override { Prefs::use(nullptr); }

  testing::TempFolder folder;
  std::unique_ptr<KeyValueStore> store;
};

TEST_F(GlobalValueTest, FreshInstallReadsZeroEverywhere) {
  EXPECT_EQ(GlobalValue::FirstRun(), 0);
  EXPECT_EQ(GlobalValue::SelectedLevel(), 0);
  EXPECT_EQ(GlobalValue::SelectedCharacter(), 0);
  EXPECT_EQ(GlobalValue::TotalCoins(), 0);
  // Music volume reads 0 when unstored, unlike the newer MusicVolume setting, which reads 1.
  EXPECT_EQ(GlobalValue::GameMusic(), 0.0f);
  EXPECT_EQ(GlobalValue::GameSound(), 0);
  EXPECT_EQ(GlobalValue::GameRated(), 0);
  EXPECT_EQ(Prefs::getInt(GlobalValue::LevelKey(0)), 0);
  EXPECT_EQ(Prefs::getInt(GlobalValue::LevelCompletedKey(0)), 0);
  EXPECT_EQ(Prefs::getInt(GlobalValue::UnlockWeaponKey(0)), 0);
}

TEST_F(GlobalValueTest, EachIntegerPropertyWritesItsOwnKey) {
  struct Case {
    const char* key;
    void (*set)(int);
    int (*get)();
  };
  const Case cases[] = {
      {"FirstRun", GlobalValue::SetFirstRun, GlobalValue::FirstRun},
      {"SelectedLevel", GlobalValue::SetSelectedLevel, GlobalValue::SelectedLevel},
      {"SelectedCharacter", GlobalValue::SetSelectedCharacter, GlobalValue::SelectedCharacter},
      {"TotalCoins", GlobalValue::SetTotalCoins, GlobalValue::TotalCoins},
      {"GameSound", GlobalValue::SetGameSound, GlobalValue::GameSound},
      {"GameRated", GlobalValue::SetGameRated, GlobalValue::GameRated},
  };
  // Every property gets its own value, 101 to 106, and all are written before any is read. If two
  // shared a key, the later write would show in the earlier one: TotalCoins would read 105 instead
  // of 104 if GameSound wrote to its key.
  int value = 100;
  for (const Case& c : cases) c.set(++value);
  value = 100;
  for (const Case& c : cases) {
    EXPECT_EQ(store->getInt(c.key), ++value) << c.key;
    EXPECT_EQ(c.get(), value) << c.key;
  }
}

TEST_F(GlobalValueTest, GameMusicIsAFloatApartFromTheIntegerKeys) {
  GlobalValue::SetGameMusic(1.0f);
  EXPECT_EQ(GlobalValue::GameMusic(), 1.0f);
  EXPECT_EQ(store->getFloat("GameMusic"), 1.0f);
  EXPECT_EQ(store->getInt("GameMusic"), 0);
  // An int stored under the same key displaces the float, and the float getter then reads 0
  // instead of converting the 1.
  store->setInt("GameMusic", 1);
  EXPECT_EQ(GlobalValue::GameMusic(), 0.0f);
}

// Saved values are found by these exact strings, so changing one would make existing saves read as
// unset. The weapon key is "Gun", which its field name does not suggest.
TEST_F(GlobalValueTest, KeyFieldsHoldTheLiteralKeys) {
  EXPECT_EQ(GlobalValue::firstRunString, "FirstRun");
  EXPECT_EQ(GlobalValue::selectedLevelString, "SelectedLevel");
  EXPECT_EQ(GlobalValue::selectedCharacterString, "SelectedCharacter");
  EXPECT_EQ(GlobalValue::totalCoinsString, "TotalCoins");
  EXPECT_EQ(GlobalValue::GameMusicString, "GameMusic");
  EXPECT_EQ(GlobalValue::GameSoundString, "GameSound");
  EXPECT_EQ(GlobalValue::GameRatedString, "GameRated");
  EXPECT_EQ(GlobalValue::UnlockWeaponString, "Gun");
}

// A payment never takes coins: from any balance, paying 0, the largest int or a negative amount
// leaves the balance where it was or higher, stopping at the largest int.
TEST_F(GlobalValueTest, CoinsNeverFallByAPayment) {
  struct Case {
    // `paid` is what AddTotalCoins returns: the amount asked for when it is positive, and 0
    // otherwise. It is not the change in balance: from INT_MAX - 10, paying 1000 adds only 10 but
    // returns 1000.
    int balance, amount, expected, paid;
  };
  const Case cases[] = {
      {50, 100, 150, 100},
      {500, 0, 500, 0},
      {500, INT_MAX, INT_MAX, INT_MAX},
      {INT_MAX - 10, 1000, INT_MAX, 1000},
      {INT_MAX, INT_MAX, INT_MAX, INT_MAX},
      {0, INT_MAX, INT_MAX, INT_MAX},
      {-2147483099, 100, -2147482999, 100},  // a damaged store reads as found and can recover
      {INT_MIN, INT_MAX, -1, INT_MAX},
      {500, -500, 500, 0},
      {30, -50, 30, 0},
      {INT_MIN, -1, INT_MIN, 0},
      {500, INT_MIN, 500, 0},
  };
  // The balance is stored directly, so even negative ones reach AddTotalCoins. Adding must not
  // overflow an int: 500 + INT_MAX stops at INT_MAX, while INT_MIN + INT_MAX fits and gives -1.
  for (const Case& c : cases) {
    GlobalValue::SetTotalCoins(c.balance);
    EXPECT_EQ(GlobalValue::AddTotalCoins(c.amount), c.paid) << c.balance << " + " << c.amount;
    EXPECT_EQ(GlobalValue::TotalCoins(), c.expected) << c.balance << " + " << c.amount;
    EXPECT_GE(GlobalValue::TotalCoins(), c.balance);
  }
}

TEST_F(GlobalValueTest, ComposedKeysArePrefixAndPlainDecimalIndex) {
  const std::pair<std::string, std::string> cases[] = {
      {GlobalValue::LevelKey(0), "Level0"},      {GlobalValue::LevelKey(12), "Level12"},
      {GlobalValue::LevelKey(100), "Level100"},  {GlobalValue::LevelCompletedKey(3), "LevelCompleted3"},
      {GlobalValue::UnlockWeaponKey(2), "Gun2"}, {GlobalValue::UnlockWeaponKey(10), "Gun10"},
  };
  for (const auto& [composed, expected] : cases) EXPECT_EQ(composed, expected);
}

TEST_F(GlobalValueTest, ValuesSurviveRestartingTheApp) {
  GlobalValue::SetTotalCoins(1250);
  GlobalValue::SetGameMusic(1.0f);
  Prefs::setInt(GlobalValue::LevelKey(12), 1);
  // Detached before the store closes, and closed before it is opened again, so the values read
  // below must come from the file and not from the old store object.
  Prefs::use(nullptr);
  store.reset();
  store = KeyValueStore::open(folder.path() / "prefs.sqlite3");
  ASSERT_TRUE(store);
  Prefs::use(store.get());
  EXPECT_EQ(GlobalValue::TotalCoins(), 1250);
  EXPECT_EQ(GlobalValue::GameMusic(), 1.0f);
  EXPECT_EQ(Prefs::getInt("Level12"), 1);
  // Keys are compared as text: a padded index names a different, unset entry.
  EXPECT_EQ(Prefs::getInt("Level012"), 0);
}

// Never stored, each setting reads what a new player expects; an edited store cannot push one
// out of its range.
TEST_F(GlobalValueTest, SettingsReadTheirDefaultsUntilStoredAndStayInRange) {
  // Read before anything is stored. Several defaults are not zero, so the getters have to tell a
  // missing entry from a stored 0; the bullet camera check below stores a 0 to show the
  // difference.
  EXPECT_FLOAT_EQ(GlobalValue::LookSensitivity(), 1.f);
  EXPECT_FLOAT_EQ(GlobalValue::ScopeSensitivity(), 1.f);
  EXPECT_FALSE(GlobalValue::InvertLook());
  EXPECT_FLOAT_EQ(GlobalValue::FieldOfView(), 60.f);
  EXPECT_FLOAT_EQ(GlobalValue::RenderScale(), 1.f);
  EXPECT_FLOAT_EQ(GlobalValue::MusicVolume(), 1.f);
  EXPECT_FLOAT_EQ(GlobalValue::EffectsVolume(), 1.f);
  EXPECT_TRUE(GlobalValue::BulletCamera());
  EXPECT_TRUE(GlobalValue::ThirdPersonAllowed());
  EXPECT_FALSE(GlobalValue::Fullscreen());
  EXPECT_TRUE(GlobalValue::VSync());

  // Out-of-range values are pulled to the nearest limit, not replaced by the default: 500 reads as
  // 90, not 60, and a render scale of 0.2 as 0.5, not 1.
  Prefs::setFloat(GlobalValue::FieldOfViewString, 500.f);
  EXPECT_FLOAT_EQ(GlobalValue::FieldOfView(), 90.f);
  Prefs::setFloat(GlobalValue::RenderScaleString, 0.2f);
  EXPECT_FLOAT_EQ(GlobalValue::RenderScale(), 0.5f);
  Prefs::setFloat(GlobalValue::MusicVolumeString, -2.f);
  EXPECT_FLOAT_EQ(GlobalValue::MusicVolume(), 0.f);
  Prefs::setInt(GlobalValue::BulletCameraString, 0);
  EXPECT_FALSE(GlobalValue::BulletCamera());
  // The old switches keep their own keys.
  EXPECT_EQ(Prefs::getFloat(GlobalValue::GameMusicString), 0.f);
}

// A choice reads its fallback until stored, and a stored index that names no option (an edited
// or damaged store) reads the fallback too, never a neighbouring option.
TEST_F(GlobalValueTest, ChoicesReadOnlyAnOptionTheyName) {
  EXPECT_EQ(Difficulty::chosen().name, "Normal");
  EXPECT_EQ(GlobalValue::ColorPalette(), 0);
  struct Case {
    int stored;
    const char* difficulty;
    int palette;
  };
  // The same index is stored for both choices, which differ in length: 3 names a palette but no
  // difficulty, so it reads as palette 3 and "Normal". 4 and -1 name neither, and both fall back.
  for (const Case& c :
       {Case{0, "Easy", 0}, Case{2, "Hard", 2}, Case{3, "Normal", 3}, Case{4, "Normal", 0}, Case{-1, "Normal", 0}}) {
    SCOPED_TRACE(c.stored);
    Prefs::setInt(GlobalValue::DifficultyString, c.stored);
    Prefs::setInt(GlobalValue::ColorPaletteString, c.stored);
    EXPECT_EQ(Difficulty::chosen().name, c.difficulty);
    EXPECT_EQ(GlobalValue::ColorPalette(), c.palette);
  }
  // Names match whatever their case, and the choice is stored as its index, 2 for "Hard". An
  // unknown name gives a null pointer, so dereference the result only for a name known to exist.
  Difficulty::choose(*Difficulty::named("hARD"));
  EXPECT_EQ(Prefs::getInt(GlobalValue::DifficultyString), 2);
  EXPECT_EQ(Difficulty::named("Expert"), nullptr);
}

}  // namespace
}  // namespace sl
