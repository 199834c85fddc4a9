/*
 * Drives a clip viewer from a slider. Start-up sorts the child renderers into weapon styles by
 * object name, reads the clip names, builds the canvas and shows the models for clip 0. Each
 * update turns the slider's value into a clip index, cross-fades when that index changes, and
 * picks the visible models again when the new clip's name does not start with the shown style's
 * name. The style records and clip names are shared by these steps, so they are filled before the
 * first update.
 */
#include "showcase/TestAnimations.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/anim/ClipPlayer.h"
#include "platform/engine/Log.h"
#include "platform/math/Slot.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace sl {
namespace {

bool contains(const std::string& name, const char* part) { return name.find(part) != std::string::npos; }
// Searching backwards from position 0 can match only at the start, so the rest of a long name is
// never scanned.
bool startsWith(const std::string& name, const std::string& prefix) { return name.rfind(prefix, 0) == 0; }

// Style names and which renderer object names join them, by index. The first two styles keep only
// their last match; the others gather every match.
struct Style {
  const char* name;
  bool (*matches)(const std::string& objectName);
  bool lastMatchOnly;
  const char* rule;  // for the warning when nothing matched
};

// Covers indices 0 to 7; the unarmed style at index 8 has no matcher because no model belongs to
// it. The order has to agree with the style indices. Matching is case-sensitive, and "Broadsword"
// must match exactly for SS, which keeps "Broadsword02" in 1H alone.
const std::array<Style, TestAnimations::kUnarmed> kStyles = {{
    {"1H", [](const std::string& n) { return contains(n, "Broadsword02"); }, true, "containing \"Broadsword02\""},
    {"2H", [](const std::string& n) { return contains(n, "Longsword"); }, true, "containing \"Longsword\""},
    {"Bow", [](const std::string& n) { return contains(n, "Bow") || contains(n, "Arrow"); }, false,
     "containing \"Bow\" or \"Arrow\""},
    {"Dual", [](const std::string& n) { return contains(n, "gladius02") || contains(n, "Gladius"); }, false,
     "containing \"gladius02\" or \"Gladius\""},
    {"Pistol", [](const std::string& n) { return contains(n, "SpacePistol"); }, false, "containing \"SpacePistol\""},
    {"Rifle", [](const std::string& n) { return contains(n, "SpaceRifle"); }, false, "containing \"SpaceRifle\""},
    {"Spear", [](const std::string& n) { return contains(n, "Spear"); }, false, "containing \"Spear\""},
    {"SS", [](const std::string& n) { return n == "Broadsword" || n == "Shield01"; }, false,
     "named \"Broadsword\" or \"Shield01\""},
}};

// A widget at a pixel rectangle measured from the top-left corner of the screen.
GameObject* widget(GameObject& canvas, const char* name, float x, float y, float width, float height) {
  GameObject* object = GameObject::create(name);
  object->transform().setParent(&canvas.transform(), false);
  auto* rect = object->addComponent<RectTransform>();
  // Anchors and pivot all sit at the parent's top-left corner, where y grows upwards, so the
  // downward distance is negated below: y = 60 becomes -60.
  rect->anchorMin = rect->anchorMax = rect->pivot = {0.f, 1.f};
  rect->anchoredPosition = {x, -y};
  rect->sizeDelta = {width, height};
  return object;
}

// Labels share one row 80 pixels down, directly under the slider, which covers 60 to 80; only x
// differs between them.
Text* label(GameObject& canvas, const char* name, float x, std::string text) {
  auto* label = widget(canvas, name, x, 80.f, 1000.f, 20.f)->addComponent<Text>();
  label->fontSize = 16.f;
  label->text = std::move(text);
  return label;
}

}  // namespace

void TestAnimations::reflect(Reflect<TestAnimations>& r) {
  r.runtimeField("weapons", &TestAnimations::weapons)
      .runtimeField("weaponIndex", &TestAnimations::weaponIndex)
      .runtimeField("currentAnimIndex", &TestAnimations::currentAnimIndex)
      .runtimeField("totalAnimations", &TestAnimations::totalAnimations)
      .runtimeField("animationNames", &TestAnimations::animationNames)
      .runtimeField("animationSlider", &TestAnimations::animationSlider)
      .runtimeField("txtAnimation", &TestAnimations::txtAnimation)
      .runtimeField("txtHelp", &TestAnimations::txtHelp)
      .op("ChangeWeaponState", &TestAnimations::ChangeWeaponState);
}

void TestAnimations::onStart() {
  collectWeapons();
  clipPlayer_ = getComponent<ClipPlayer>();
  // Names are read before the screen is built because the slider's range comes from their count.
  if (clipPlayer_) animationNames = clipPlayer_->clipNames();
  totalAnimations = static_cast<int>(animationNames.size());
  buildScreen();
  currentAnimIndex = 0;
  if (totalAnimations == 0) {
    Log::warning("TestAnimations on \"" + gameObject().name() + "\": no clip player with clips on the object; " +
                 "there is nothing to show");
    return;
  }
  // The update reacts only to a changed index, so the models for clip 0 have to be set here.
  ChangeWeaponState();
}

void TestAnimations::collectWeapons() {
  // Starting from blank records lets a second collection replace the first instead of adding to
  // it.
  weapons.assign(kStyleCount, WeaponState{});
  std::array<bool, kStyleCount> made{};
  for (MeshRenderer* renderer : gameObject().getComponentsInChildren<MeshRenderer>()) {
    GameObject& model = renderer->gameObject();
    for (std::size_t i = 0; i < kStyles.size(); ++i) {
      if (!kStyles[i].matches(model.name())) continue;
      // A last-match style starts its record afresh at every match, so of two "Longsword" models
      // only the second is listed. Other styles start it at the first match and append after that.
      if (kStyles[i].lastMatchOnly || !made[i]) weapons[i] = WeaponState{kStyles[i].name, {}};
      weapons[i].weaponModels.push_back(&model);
      made[i] = true;
    }
  }
  // A style nothing matched still gets its record, so its clips simply show no weapon.
  for (std::size_t i = 0; i < kStyles.size(); ++i) {
    if (made[i]) continue;
    weapons[i].name = kStyles[i].name;
    Log::warning("TestAnimations on \"" + gameObject().name() + "\": no weapon model for style \"" + kStyles[i].name +
                 "\" (a renderer " + kStyles[i].rule + "); its clips show no weapon");
  }
  // With no models, this style is never marked as shown by ChangeWeaponState; it is the fallback
  // index instead.
  weapons[kUnarmed] = WeaponState{"UN", {}};
  weaponIndex = kUnarmed;
}

void TestAnimations::buildScreen() {
  GameObject* canvas = GameObject::create("AnimationBenchScreen");
  canvas->transform().setParent(&transform(), false);
  // No reference resolution: one UI unit is one pixel, so the rectangles below are screen pixels.
  canvas->addComponent<Canvas>()->referenceResolution = {0.f, 0.f};
  animationSlider = widget(*canvas, "animationSlider", 10.f, 60.f, 900.f, 20.f)->addComponent<Slider>();
  // One more than the last index, so a slider pushed to its end gives an out-of-range pick that
  // onUpdate caps.
  animationSlider->maxValue = static_cast<float>(totalAnimations);
  txtAnimation = label(*canvas, "txtAnimation", 400.f, "");
  txtHelp = label(*canvas, "txtHelp", 10.f, "use this slider to change the current animation");
}

void TestAnimations::ChangeWeaponState() {
  // This can also be called as a reflected operation, with an index set from outside or no clips
  // at all, so the range is checked before the name is read.
  if (currentAnimIndex < 0 || currentAnimIndex >= totalAnimations) return;
  const std::string& clip = animationNames[slot(currentAnimIndex)];
  Log::info("changing weapon state for " + clip);
  bool anyShown = false;
  for (int style = 0; style < kStyleCount && style < static_cast<int>(weapons.size()); ++style) {
    // A clip called "Bow_Idle", for example, shows the models at index 2 and hides those of the
    // other styles.
    const bool show = startsWith(clip, weapons[slot(style)].name);
    for (const Ref<GameObject>& model : weapons[slot(style)].weaponModels) {
      if (!model) continue;
      if (auto* renderer = model->getComponent<MeshRenderer>()) renderer->setEnabled(show);
      if (show) {
        // Set only when a live model is found, so a matching style whose models are missing or
        // gone counts as unarmed.
        weaponIndex = style;
        anyShown = true;
      }
    }
  }
  if (!anyShown) weaponIndex = kUnarmed;
}

void TestAnimations::onUpdate() {
  // Without clips there is no name to read below, so nothing may run past this point.
  if (totalAnimations == 0 || !animationSlider) return;
  // Fractions are dropped: 3.7 picks clip 3, and the slider is then set back to 3.
  const int picked = static_cast<int>(std::trunc(animationSlider->value()));
  if (picked != currentAnimIndex) {
    // With 12 clips the slider's end gives 12, which is capped to 11, the last index.
    currentAnimIndex = std::min(picked, totalAnimations - 1);
    const std::string& clip = animationNames[slot(currentAnimIndex)];
    if (clipPlayer_) clipPlayer_->crossFade(clip);
    // The console may have set the index; anything outside the styles counts as none shown.
    const bool styleShown = weaponIndex >= 0 && weaponIndex < static_cast<int>(weapons.size());
    // Moving between two clips of the shown style leaves the renderers untouched.
    if (!styleShown || !startsWith(clip, weapons[slot(weaponIndex)].name)) ChangeWeaponState();
  }
  // The slider shows the clip playing, as an immediate-mode pass would draw it.
  animationSlider->setValueWithoutNotify(static_cast<float>(currentAnimIndex));
  if (txtAnimation) txtAnimation->text = "Animation: " + animationNames[slot(currentAnimIndex)];
}

}  // namespace sl
