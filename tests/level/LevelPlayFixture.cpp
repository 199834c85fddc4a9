/*
 * Builds as JSON the content a level test needs, namely window templates, a ten-level list and a
 * gameplay scene, and loads it through the normal scene loader. The constructor registers types,
 * writes the files and opens a new preference store; a test then calls loadLevels, more than once
 * if it likes, and acts through helpers that find objects by path. Inside the JSON, fields refer
 * to objects by id, while the helpers use paths made of object names. The content directory, the
 * caches and the preference store in use are shared by the process, so the destructor resets them.
 */
#include "LevelPlayFixture.h"

#include "level/LevelManager.h"
#include "level/LevelPlayRegistration.h"
#include "platform/engine/Application.h"
#include "platform/engine/Console.h"
#include "platform/engine/Content.h"
#include "platform/fps/Damageable.h"
#include "platform/fps/FpsRegistration.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRegistration.h"

namespace sl::testing {
namespace {

// The id equals the name, so a component field can refer to the button by the same word a test
// uses in its path. The outermost braces after "components" make an array, and the next pair an
// object within it.
Json button(const std::string& id) { return {{"id", id}, {"name", id}, {"components", {{{"type", "Button"}}}}}; }
Json label(const std::string& id) { return {{"id", id}, {"name", id}, {"components", {{{"type", "Text"}}}}}; }

Json levelList() {
  Json levels = Json::array();
  // Rewards climb by 10 from 100, so index 3, named "Level 4", pays 130. The replay reward is left
  // out and takes its default of 10.
  for (int i = 0; i < 10; ++i)
    levels.push_back({{"name", "Level " + std::to_string(i + 1)}, {"levelReward", 100 + 10 * i}});
  return {{"type", "LevelManager"}, {"levels", levels}};
}

// The root has the same name as the template file, and tests find the opened window by it.
// "Levels" is the list asset written by the constructor; the other fields are ids of the children
// below.
Json missionComplete() {
  return {{"name", "winMissionComplete"},
          {"components",
           {{{"type", "MissionSuccess"},
             {"levelManager", "Levels"},
             {"btnHome", "btnHome"},
             {"btnRateUs", "btnRateUs"},
             {"btnNextLevel", "btnNextLevel"},
             {"txtLevelCoins", "txtLevelCoins"},
             {"txtTotalCoins", "txtTotalCoins"}}}},
          {"children",
           {button("btnHome"), button("btnRateUs"), button("btnNextLevel"), label("txtLevelCoins"),
            label("txtTotalCoins")}}};
}

// Unlike the complete window, this one refers to no level list and has a label for the reason of
// the failure.
Json missionFailed() {
  return {
      {"name", "winMissionFail"},
      {"components",
       {{{"type", "MissionFail"},
         {"btnHome", "btnHome"},
         {"btnRestart", "btnRestart"},
         {"txtLevelCoins", "txtLevelCoins"},
         {"txtTotalCoins", "txtTotalCoins"},
         {"txtReason", "txtReason"}}}},
      {"children",
       {button("btnHome"), button("btnRestart"), label("txtLevelCoins"), label("txtTotalCoins"), label("txtReason")}}};
}

Json pauseWindow() {
  return {
      {"name", "winPause"},
      {"components",
       {{{"type", "PauseManager"}, {"btnHome", "btnHome"}, {"btnRestart", "btnRestart"}, {"btnResume", "btnResume"}}}},
      {"children", {button("btnHome"), button("btnRestart"), button("btnResume")}}};
}

// An inactive object without components. Starting switched off lets a test notice when it is
// switched on.
Json marker(const std::string& id) { return {{"id", id}, {"name", id}, {"active", false}}; }

}  // namespace

// Types are registered before any file that uses them can be loaded.
LevelPlayTest::LevelPlayTest() {
  registerUiComponents();
  registerFpsComponents();
  registerLevelPlay();
  registerAsset<LevelList>();
  registerAsset<LevelManager>();
  content_.write("settings.json", "{}");
  content_.write("assets/Levels.json", levelList().dump());
  content_.write("templates/winMissionComplete.json", missionComplete().dump());
  content_.write("templates/winMissionFail.json", missionFailed().dump());
  content_.write("templates/winPause.json", pauseWindow().dump());
  // Leaving a level leads to one of these two scenes. They are empty, since tests check just the
  // name of the scene that becomes active.
  content_.write("scenes/Loading.json", R"({"objects": []})");
  content_.write("scenes/MainMenu.json", R"({"objects": []})");
  Content::setDirectory(content_.path());
  // Drops assets and templates of the same names left from another directory.
  Content::clearCaches();
  // The store lives in a folder of its own, apart from the content, and starts without records, so
  // coins and unlocks do not carry over between tests.
  store_ = KeyValueStore::open(data_.path() / "prefs.sqlite3");
  // Prefs receives a plain pointer while store_ keeps ownership, so the pointer has to be
  // withdrawn before store_ goes away.
  Prefs::use(store_.get());
  // The list of opened addresses is static and would otherwise still hold those of earlier tests.
  Application::clearOpenedUrls();
}

// The body runs before the members are destroyed, so Prefs lets go of the store before it closes,
// and the content directory moves back to the source tree before the temporary folder is removed.
LevelPlayTest::~LevelPlayTest() {
  Prefs::use(nullptr);
  Content::clearCaches();
  Content::setDirectory(std::filesystem::path(SIGHTLINE_SOURCE_DIR) / "content");
}

// Builds the level objects and the controller's records side by side. For example, {{2, 1}, {3}}
// gives levelObj0 with two enemies in waves0 and one in waves1, and levelObj1 with three in
// waves0. An empty inner list makes a level without waves.
void LevelPlayTest::loadLevels(const std::vector<std::vector<int>>& waveSizes, int markers, const SceneEdit& edit) {
  Json objects = Json::array();
  Json records = Json::array();
  for (size_t l = 0; l < waveSizes.size(); ++l) {
    std::string level = "levelObj" + std::to_string(l);
    // The start object has the same name in each level, so its id carries the level as a prefix to
    // stay unique. The positions differ too: level 2 starts at x = 20.
    Json children = {{{"id", level + "/start"},
                      {"name", "levelStartPos"},
                      {"position", {10.0 * static_cast<double>(l), 0, 5}},
                      {"rotation", {0, 90, 0}}}};
    Json waves = Json::array();
    for (size_t w = 0; w < waveSizes[l].size(); ++w) {
      Json enemies = Json::array();
      Json ids = Json::array();
      for (int e = 0; e < waveSizes[l][w]; ++e) {
        // The record refers to this id, for example "levelObj0/w1/e2", whereas a test reaches the
        // same enemy by its path "levelObj0/waves1/enemies2".
        std::string id = level + "/w" + std::to_string(w) + "/e" + std::to_string(e);
        // Enemies start inactive, so they stay out of play until their wave is brought out.
        enemies.push_back({{"id", id},
                           {"name", "enemies" + std::to_string(e)},
                           {"active", false},
                           {"components", {{{"type", "Damageable"}}}}});
        ids.push_back(id);
      }
      children.push_back({{"name", "waves" + std::to_string(w)}, {"children", enemies}});
      waves.push_back({{"name", "Wave " + std::to_string(w + 1)}, {"enemies", ids}});
    }
    objects.push_back({{"id", level}, {"name", level}, {"children", children}});
    records.push_back({{"name", "Level " + std::to_string(l + 1)},
                       {"levelObj", level},
                       {"levelStartPos", level + "/start"},
                       {"waves", waves}});
  }

  Json hud = {button("btnPause"),
              {{"id", "txtWave"}, {"name", "txtWave"}, {"active", false}, {"components", {{{"type", "Text"}}}}},
              label("txtTargetEnemy")};
  Json waveImages = Json::array(), glowImages = Json::array();
  // The number of markers does not depend on the number of waves, so a test can ask for fewer
  // markers than a level has waves.
  for (int i = 0; i < markers; ++i) {
    hud.push_back(marker("waveImages" + std::to_string(i)));
    hud.push_back(marker("waveGlowImages" + std::to_string(i)));
    waveImages.push_back("waveImages" + std::to_string(i));
    glowImages.push_back("waveGlowImages" + std::to_string(i));
  }
  Json rating = {{{"id", "hand"}, {"name", "hand"}}, marker("btnSubmit")};
  Json stars = Json::array();
  for (int i = 0; i < 5; ++i) {
    rating.push_back(marker("stars" + std::to_string(i)));
    stars.push_back("stars" + std::to_string(i));
  }

  objects.push_back(
      {{"id", "player"},
       {"name", "player"},
       {"active", false},
       {"components", {{{"type", "PlayerBody"}}, {{"type", "PlayerController"}}, {{"type", "PlayerRelocation"}}}}});
  objects.push_back(
      {{"id", "winMain"}, {"name", "winMain"}, {"components", {{{"type", "Canvas"}}}}, {"children", hud}});
  objects.push_back({{"id", "mainCam"}, {"name", "mainCam"}});
  objects.push_back(marker("lerpCam"));
  objects.push_back({{"id", "winControls"}, {"name", "winControls"}});
  objects.push_back({{"id", "winRateUs"}, {"name", "winRateUs"}, {"active", false}, {"children", rating}});
  // Runs before the controller is added, because `records` is copied into it below and later
  // changes would be lost. The controller is therefore not among `objects`. Levels were pushed
  // first, so objects[0] is levelObj0 if there is a level.
  if (edit) edit(objects, records);
  // Most fields here are ids of the objects above. "winPause", "winMissionComplete" and
  // "winMissionFail" are the exceptions: they name template files, and no such objects exist when
  // the scene loads.
  objects.push_back({{"name", "GameController"},
                     {"components",
                      {{{"type", "GameController"},
                        {"levels", records},
                        {"player", "player"},
                        {"mainCam", "mainCam"},
                        {"lerpCam", "lerpCam"},
                        {"winControls", "winControls"},
                        {"winMain", "winMain"},
                        {"winPause", "winPause"},
                        {"winMissionComplete", "winMissionComplete"},
                        {"winMissionFail", "winMissionFail"},
                        {"winRateUs", "winRateUs"},
                        {"waveImages", waveImages},
                        {"waveGlowImages", glowImages},
                        {"btnPause", "btnPause"},
                        {"txtWave", "txtWave"},
                        {"txtTargetEnemy", "txtTargetEnemy"},
                        {"stars", stars},
                        {"hand", "hand"},
                        {"btnSubmit", "btnSubmit"}}}}});
  // The scene passes through text, so it is parsed and checked like a scene file. Tests compare
  // against the name "GamePlay" to see that a level was not left.
  loadScene(Json{{"objects", objects}}.dump(), "GamePlay");
}

// Does not clear the content caches, so write a template before anything loads it.
void LevelPlayTest::writeTemplate(const std::string& name, const std::string& json) {
  content_.write("templates/" + name + ".json", json);
}

GameObject& LevelPlayTest::object(const std::string& path) { return Console::resolve(engine(), path); }

// Also false when the object itself is on but one of its parents is off.
bool LevelPlayTest::active(const std::string& path) { return object(path).activeInHierarchy(); }

// Goes through tryResolve, where a missing object gives null and so is an ordinary answer here.
bool LevelPlayTest::exists(const std::string& path) { return Console::tryResolve(engine(), path) != nullptr; }

// The placeholder makes a comparison fail with a readable text where a null label would crash.
std::string LevelPlayTest::text(const std::string& path) {
  Text* label = object(path).getComponent<Text>();
  return label ? label->text : "<no label>";
}

void LevelPlayTest::click(const std::string& path) {
  Button* target = object(path).getComponent<Button>();
  // A failed ASSERT leaves this helper but not the calling test, which carries on after the click.
  ASSERT_NE(target, nullptr) << path << " has no button";
  EXPECT_TRUE(target->click()) << path << " did not take the click";
}

void LevelPlayTest::shoot(int level, int wave, int enemy) {
  std::string path =
      "levelObj" + std::to_string(level) + "/waves" + std::to_string(wave) + "/enemies" + std::to_string(enemy);
  Damageable* body = object(path).getComponent<Damageable>();
  ASSERT_NE(body, nullptr) << path;
  // Equals the hit points an enemy starts with, so one call kills.
  body->applyDamage({.damage = 100.f, .attackerPosition = {0, 0, -10}, .byPlayer = true});
}

// Hits enemies 0 to count - 1, so a count below the wave's size leaves the last ones standing.
void LevelPlayTest::shootWave(int level, int wave, int count) {
  for (int e = 0; e < count; ++e) shoot(level, wave, e);
}

// Returns a count, not a yes or no, so a test can require that a warning came exactly once. It
// covers the lines now in the log; clear the log first to count for one step alone.
int LevelPlayTest::warningsContaining(const std::string& text) {
  int found = 0;
  for (const LogLine& line : log().lines())
    if (line.level == LogLevel::Warning && line.text.find(text) != std::string::npos) ++found;
  return found;
}

}  // namespace sl::testing
