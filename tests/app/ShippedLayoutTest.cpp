#include <imgui.h>
#include <cmath>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "app/Modules.h"
#include "core/GlobalValue.h"
#include "platform/engine/Console.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Template.h"
#include "platform/fps/CaptionService.h"
#include "platform/input/InputService.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextAnchor.h"
#include "platform/ui/TextLines.h"
#include "platform/ui/UiFonts.h"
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
    {"Captions", "GamePlay", {}},
};

// The player's text size at both ends of its range and as shipped.
const float kTextSizes[] = {0.75f, 1.f, 1.5f};

// 16:9 (the reference), 4:3, 21:9, a letterbox-wide window and a tall one.
const glm::vec2 kSizes[] = {{1280, 720}, {1024, 768}, {2560, 1080}, {1600, 400}, {640, 900}};

// What the player reads and touches: buttons, sliders and text labels with something to say.
struct Placed {
  std::string path;
  const GameObject* object;
  const Canvas* canvas;
  const Text* text;
  ScreenRect rect;
  // Where a label's words stand in its rectangle (a control's whole rectangle).
  ScreenRect ink;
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

bool within(const GameObject& inner, const GameObject& outer) {
  for (const Transform* t = &inner.transform(); t; t = t->parent())
    if (&t->gameObject() == &outer) return true;
  return false;
}

bool inside(const ScreenRect& inner, const ScreenRect& outer) {
  constexpr float e = 0.5f;
  return inner.min.x >= outer.min.x - e && inner.min.y >= outer.min.y - e && inner.max.x <= outer.max.x + e &&
         inner.max.y <= outer.max.y + e;
}

bool overlap(const ScreenRect& a, const ScreenRect& b) {
  // Touching edges are not an overlap; a hair of tolerance for rounding.
  constexpr float e = 0.5f;
  return a.min.x < b.max.x - e && b.min.x < a.max.x - e && a.min.y < b.max.y - e && b.min.y < a.max.y - e;
}

std::string shown(const ScreenRect& r) {
  return "(" + std::to_string(int(r.min.x)) + ", " + std::to_string(int(r.min.y)) + ")-(" +
         std::to_string(int(r.max.x)) + ", " + std::to_string(int(r.max.y)) + ")";
}

class ShippedLayoutTest : public EngineTest, public ::testing::WithParamInterface<std::tuple<Screen, float>> {
protected:
  ShippedLayoutTest() {
    registerModules();
    store_ = KeyValueStore::open(folder_.path() / "prefs.sqlite3");
    Prefs::use(store_.get());
    // Text is measured in the font the game draws with, which needs ImGui's atlas but no window.
    ImGui::CreateContext();
    fonts_.load();
    ImGui::GetIO().Fonts->Build();
  }
  ~ShippedLayoutTest() override {
    ImGui::DestroyContext();
    Prefs::use(nullptr);
  }

  void open(const Screen& screen, float textSize) {
    GlobalValue::Set(*GlobalValue::FindFloatSetting(GlobalValue::TextSizeString), textSize);
    const bool captions = std::string(screen.name) == "Captions";
    GlobalValue::Set(*GlobalValue::FindSwitchSetting(GlobalValue::SubtitlesString), captions);
    GlobalValue::Set(*GlobalValue::FindSwitchSetting(GlobalValue::SoundCaptionsString), captions);
    engine().scenes().load(screen.scene);
    frames(2);
    ASSERT_EQ(engine().scenes().activeSceneName(), screen.scene);
    for (const char* window : screen.windows) engine().instantiate(Template::load(window));
    if (std::string(screen.name) == "RatingPanel") Console::resolve(engine(), "winRateUs").setActive(true);
    if (captions) {
      // The longest shout, and as many captions as show at once.
      CaptionService& board = engine().service<CaptionService>();
      board.subtitle("Soldier", "Hey! Over there!", 2.f);
      for (const char* heard : {"Gunfire", "Footsteps", "Near miss"}) board.caption(heard, {20.f, 0.f, 0.f});
    }
    frames(1);
    ASSERT_FLOAT_EQ(engine().service<UiService>().textScale(), textSize) << "the stored text size applies";
  }

  // Lays the screen out at a window size (grids reflow on the frame) and lists what shows.
  std::vector<Placed> placedAt(glm::vec2 size) {
    engine().service<InputService>().setScreenSize(glm::ivec2(size));
    frames(1);
    std::vector<Placed> placed;
    for (GameObject* object : engine().service<UiService>().objectsInDrawOrder()) {
      const auto* button = object->getComponent<Button>();
      const auto* slider = object->getComponent<Slider>();
      const auto* text = object->getComponent<Text>();
      const bool read = text && text->enabled() && !text->text.empty() && text->fontSize > 0.f;
      if ((button && button->enabled()) || (slider && slider->enabled()) || read)
        placed.push_back({pathOf(*object),
                          object,
                          topCanvas(*object),
                          read ? text : nullptr,
                          RectTransform::screenRect(*object, size),
                          {}});
    }
    for (Placed& p : placed) p.ink = p.text ? inkOf(p, size) : p.rect;
    return placed;
  }

  ScreenRect inkOf(const Placed& label, glm::vec2 size) const {
    const glm::vec2 extent = textExtent(label, size);
    // Text anchors count from the top; the screen's y goes up.
    const glm::vec2 anchor = textAnchorFraction(label.text->alignment);
    const glm::vec2 min{label.rect.min.x + (label.rect.size().x - extent.x) * anchor.x,
                        label.rect.max.y - (label.rect.size().y - extent.y) * anchor.y - extent.y};
    return {min, min + extent};
  }

  // The label's lines at the size it draws, in pixels.
  glm::vec2 textExtent(const Placed& label, glm::vec2 size) const {
    const Canvas* canvas = label.object->getComponentInParent<Canvas>();
    const float pixels = label.text->fontSize * (canvas ? canvas->scaleFactor(size) : 1.f);
    ImFont& font = *fonts_.pick(pixels);
    return linesExtent(font, pixels, breakLines(font, pixels, label.text->text, label.text->wrap, label.rect.size().x));
  }

  TempFolder folder_;
  std::unique_ptr<KeyValueStore> store_;
  UiFonts fonts_;
};

// At every window shape and at both ends of the text size: every button, slider and label lies
// inside the window, each label's words fit its rectangle, and no two controls or words on one
// canvas cover each other (words inside their own control, or wholly on one, are its face).
TEST_P(ShippedLayoutTest, WidgetsAndTextStayOnScreenWholeAndApart) {
  const auto& [screen, textSize] = GetParam();
  open(screen, textSize);
  if (HasFatalFailure()) return;
  for (glm::vec2 size : kSizes) {
    SCOPED_TRACE(std::to_string(int(size.x)) + " x " + std::to_string(int(size.y)));
    const std::vector<Placed> placed = placedAt(size);
    ASSERT_FALSE(placed.empty()) << "nothing on the screen";
    for (const Placed& p : placed) {
      const ScreenRect& r = p.ink;
      EXPECT_TRUE(r.min.x >= -0.5f && r.min.y >= -0.5f && r.max.x <= size.x + 0.5f && r.max.y <= size.y + 0.5f)
          << p.path << " leaves the screen: " << shown(r);
      if (!p.text) continue;
      const glm::vec2 extent = textExtent(p, size);
      EXPECT_TRUE(extent.x <= p.rect.size().x + 1.f && extent.y <= p.rect.size().y + 1.f)
          << p.path << " \"" << p.text->text << "\" needs " << int(extent.x) << " x " << int(extent.y) << " in "
          << int(p.rect.size().x) << " x " << int(p.rect.size().y);
    }
    for (size_t i = 0; i < placed.size(); ++i)
      for (size_t j = i + 1; j < placed.size(); ++j) {
        const Placed &a = placed[i], &b = placed[j];
        if (a.canvas != b.canvas || within(*a.object, *b.object) || within(*b.object, *a.object)) continue;
        // A label wholly on a control is its face (a level's name on its card).
        if ((a.text && !b.text && inside(a.ink, b.rect)) || (b.text && !a.text && inside(b.ink, a.rect))) continue;
        EXPECT_FALSE(overlap(a.ink, b.ink))
            << a.path << " " << shown(a.ink) << " overlaps " << b.path << " " << shown(b.ink);
      }
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, ShippedLayoutTest,
                         ::testing::Combine(::testing::ValuesIn(kScreens), ::testing::ValuesIn(kTextSizes)),
                         [](const ::testing::TestParamInfo<std::tuple<Screen, float>>& shape) {
                           return std::string(std::get<0>(shape.param).name) + "_At" +
                                  std::to_string(std::lround(std::get<1>(shape.param) * 100.f));
                         });

}  // namespace
}  // namespace sl::testing
