#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/Modules.h"
#include "platform/engine/Console.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Template.h"
#include "platform/engine/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiService.h"
#include "testing/EngineFixture.h"

namespace sl::testing {
namespace {

// A screen as the player meets it: a shipped scene, with these templates opened over it.
struct Screen {
  const char* name;
  const char* scene;
  std::vector<const char*> windows;
};

const Screen kScreens[] = {
    {"MainMenu", "MainMenu", {}},
    {"Settings", "MainMenu", {"winSettings"}},
    {"Controls", "MainMenu", {"winSettings", "winKeyBindings"}},
    {"ControlsConflict", "MainMenu", {"winSettings", "winKeyBindings", "winConflict"}},
    {"Exit", "MainMenu", {"winExit"}},
    {"Share", "MainMenu", {"ShareWindow"}},
    {"Advert", "MainMenu", {"AdPlaceholder"}},
    {"CharacterSelection", "CharacterSelection", {}},
    {"LevelSelection", "LevelSelection", {}},
    {"Loading", "Loading", {}},
    {"Tutorial", "GamePlay", {}},
    {"Pause", "GamePlay", {"winPause"}},
    {"MissionComplete", "GamePlay", {"winMissionComplete"}},
    {"MissionFailed", "GamePlay", {"winMissionFail"}},
    {"RatingPanel", "GamePlay", {}},
};

// 16:9 (the reference), 4:3, 21:9, a letterbox-wide window and a tall one.
const glm::vec2 kSizes[] = {{1280, 720}, {1024, 768}, {2560, 1080}, {1600, 400}, {640, 900}};

class ShippedLayoutTest : public EngineTest, public ::testing::WithParamInterface<Screen> {
protected:
  ShippedLayoutTest() { registerModules(); }
  ~ShippedLayoutTest() override { Time::setTimeScale(1.f); }

  void open(const Screen& screen) {
    engine().scenes().load(screen.scene);
    frames(2);
    ASSERT_EQ(engine().scenes().activeSceneName(), screen.scene);
    for (const char* window : screen.windows) engine().instantiate(Template::load(window));
    if (std::string(screen.name) == "RatingPanel") Console::resolve(engine(), "winRateUs").setActive(true);
    frames(1);
  }
};

struct Placed {
  std::string path;
  ScreenRect rect;
  const Canvas* canvas;
};

std::string pathOf(const GameObject& object) {
  std::string path = object.name();
  for (const Transform* t = object.transform().parent(); t; t = t->parent()) path = t->gameObject().name() + "/" + path;
  return path;
}

const Canvas* topCanvas(const GameObject& object) {
  const Canvas* top = nullptr;
  for (const Transform* t = &object.transform(); t; t = t->parent())
    if (const Canvas* canvas = t->gameObject().getComponent<Canvas>()) top = canvas;
  return top;
}

bool overlap(const ScreenRect& a, const ScreenRect& b) {
  // Touching edges are not an overlap; a hair of tolerance for rounding.
  constexpr float e = 0.5f;
  return a.min.x < b.max.x - e && b.min.x < a.max.x - e && a.min.y < b.max.y - e && b.min.y < a.max.y - e;
}

// Every button the player can see lies inside the window, and no two on one canvas cover each
// other, at every window shape.
TEST_P(ShippedLayoutTest, ButtonsStayOnScreenAndApartInEveryWindowShape) {
  open(GetParam());
  std::vector<Placed> buttons;
  for (GameObject* object : engine().service<UiService>().objectsInDrawOrder())
    if (const Button* button = object->getComponent<Button>(); button && button->enabled())
      buttons.push_back({pathOf(*object), {}, topCanvas(*object)});
  ASSERT_FALSE(buttons.empty() && std::string(GetParam().name) != "Loading") << "no buttons on the screen";
  for (glm::vec2 size : kSizes) {
    SCOPED_TRACE(std::to_string(int(size.x)) + " x " + std::to_string(int(size.y)));
    for (Placed& placed : buttons) {
      placed.rect = RectTransform::screenRect(Console::resolve(engine(), placed.path), size);
      const ScreenRect& r = placed.rect;
      EXPECT_TRUE(r.min.x >= -0.5f && r.min.y >= -0.5f && r.max.x <= size.x + 0.5f && r.max.y <= size.y + 0.5f)
          << placed.path << " leaves the screen: (" << r.min.x << ", " << r.min.y << ")-(" << r.max.x << ", "
          << r.max.y << ")";
    }
    for (size_t i = 0; i < buttons.size(); ++i)
      for (size_t j = i + 1; j < buttons.size(); ++j)
        if (buttons[i].canvas == buttons[j].canvas) {
          EXPECT_FALSE(overlap(buttons[i].rect, buttons[j].rect)) << buttons[i].path << " overlaps " << buttons[j].path;
        }
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, ShippedLayoutTest, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<Screen>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace sl::testing
