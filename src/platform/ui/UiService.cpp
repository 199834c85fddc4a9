#include "platform/ui/UiService.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/input/InputService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiImage.h"

namespace sl {
namespace {

void collect(GameObject& object, std::vector<GameObject*>& out) {
  if (!object.activeInHierarchy()) return;
  if (const Canvas* canvas = object.getComponent<Canvas>(); canvas && !canvas->enabled()) return;
  out.push_back(&object);
  for (Transform* child : object.transform().children()) collect(child->gameObject(), out);
}

// A button that is only not interactable still swallows presses (it is drawn greyed out); one
// whose component is disabled lets them through like an object without one. A component
// destroyed this frame still sits on its object until the frame ends, and no longer counts.
bool takesPointer(const Selectable* widget, const UiImage* image) {
  if (widget && widget->enabled() && !widget->destroyPending()) return true;
  return image && image->enabled() && !image->destroyPending() && image->blocksPointer;
}

void dragSlider(Slider& slider, const ScreenRect& rect, glm::vec2 point) {
  const float width = rect.size().x;
  if (width > 0.f) slider.setNormalizedValue((point.x - rect.min.x) / width);
}

}  // namespace

UiService::UiService(Engine& engine) : engine_(engine), input_(engine.service<InputService>()) {
  // Both live as long as the engine (which drops its services in no set order), so nothing is
  // undone here.
  input_.setPointerBlocker([this](glm::vec2 point) { return hitAt(point) != nullptr; });
}

void UiService::add(Canvas* canvas) {
  if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end()) canvases_.push_back(canvas);
}

void UiService::remove(Canvas* canvas) { std::erase(canvases_, canvas); }

void UiService::setTextScale(float scale) {
  const float checked = std::isfinite(scale) && scale > 0.f ? scale : 1.f;
  if (pressHeld()) {
    heldTextScale_ = checked;
    return;
  }
  textScale_ = checked;
  heldTextScale_.reset();
}

void UiService::cancelPresses() {
  mouse_.widget = nullptr;
  for (auto& finger : fingers_) finger.second.widget = nullptr;
}

bool UiService::pressHeld() const {
  if (mouseDown_ && mouse_.widget) return true;
  return std::any_of(fingers_.begin(), fingers_.end(), [](const auto& f) { return bool(f.second.widget); });
}

void UiService::refreshLists() const {
  bool fresh = listsMade_ && listsVersion_ == engine_.structureVersion();
  for (size_t i = 0; fresh && i < drawnCanvases_.size(); ++i)
    fresh = drawnCanvases_[i]->sortOrder == drawnSortOrders_[i];
  if (fresh) return;
  drawnCanvases_.clear();
  for (Canvas* canvas : canvases_) {
    // A canvas inside another draws with its parent's widgets.
    const Transform* parent = canvas->transform().parent();
    if (!canvas->destroyPending() && !(parent && parent->gameObject().getComponentInParent<Canvas>()))
      drawnCanvases_.push_back(canvas);
  }
  std::sort(drawnCanvases_.begin(), drawnCanvases_.end(), [](const Canvas* a, const Canvas* b) {
    return a->sortOrder != b->sortOrder ? a->sortOrder < b->sortOrder : a->serial() < b->serial();
  });
  drawnSortOrders_.clear();
  for (const Canvas* canvas : drawnCanvases_) drawnSortOrders_.push_back(canvas->sortOrder);
  objects_.clear();
  for (Canvas* canvas : drawnCanvases_) collect(canvas->gameObject(), objects_);
  takers_.clear();
  for (const GameObject* object : objects_)
    takers_.push_back({object->getComponent<Selectable>(), object->getComponent<UiImage>()});
  listsVersion_ = engine_.structureVersion();
  listsMade_ = true;
}

const std::vector<Canvas*>& UiService::canvasesInDrawOrder() const {
  refreshLists();
  return drawnCanvases_;
}

const std::vector<GameObject*>& UiService::objectsInDrawOrder() const {
  refreshLists();
  return objects_;
}

ScreenRect UiService::rectOf(const GameObject& object) const {
  return RectTransform::screenRect(object, glm::vec2(input_.screenSize()));
}

GameObject* UiService::hitAt(glm::vec2 point) const {
  refreshLists();
  for (size_t i = objects_.size(); i-- > 0;)
    if (takesPointer(takers_[i].widget, takers_[i].image) && rectOf(*objects_[i]).contains(point)) return objects_[i];
  return nullptr;
}

WidgetLook UiService::lookOf(const Selectable& widget) const {
  if (!widget.isInteractive()) return WidgetLook::Disabled;
  auto pressing = [&](const Press& press) { return press.widget == &widget && press.inside; };
  if ((mouseDown_ && pressing(mouse_)) ||
      std::any_of(fingers_.begin(), fingers_.end(), [&](const auto& f) { return pressing(f.second); }))
    return WidgetLook::Pressed;
  if (hovered_ == &widget) return WidgetLook::Highlighted;
  return WidgetLook::Normal;
}

void UiService::pressAt(Press& press, glm::vec2 point) {
  press = {};
  GameObject* hit = hitAt(point);
  Selectable* widget = hit ? hit->getComponent<Selectable>() : nullptr;
  if (!widget || !widget->isInteractive()) return;
  press.widget = widget;
  press.inside = true;
  if (auto* slider = componentCast<Slider>(widget)) dragSlider(*slider, rectOf(*hit), point);
}

void UiService::moveTo(Press& press, glm::vec2 point) {
  Selectable* widget = press.widget.get();
  if (!widget) return;
  const ScreenRect rect = rectOf(widget->gameObject());
  press.inside = rect.contains(point);
  // A drag keeps its slider even when the finger leaves the track.
  if (auto* slider = componentCast<Slider>(widget); slider && slider->isInteractive()) dragSlider(*slider, rect, point);
}

void UiService::releaseAt(Press& press, glm::vec2 point) {
  moveTo(press, point);
  Selectable* widget = press.widget.get();
  // A click needs the release over the same button, with nothing since put on top of it.
  if (auto* button = componentCast<Button>(widget); button && hitAt(point) == &button->gameObject()) button->click();
  press = {};
}

void UiService::beforeUpdate(Engine&) {
  // Fingers also reach SDL's made-up mouse; while touch is in use, only the fingers count.
  if (input_.touchInUse()) {
    hovered_ = nullptr;
    if (mouseDown_) mouse_ = {};
    mouseDown_ = false;
  } else {
    const glm::vec2 pointer = input_.pointer();
    if (mouseDown_ && input_.mouseButtonUp(0)) {
      releaseAt(mouse_, pointer);
      mouseDown_ = false;
    } else if (mouseDown_) {
      moveTo(mouse_, pointer);
    }
    if (!mouseDown_ && input_.mouseButtonDown(0)) {
      pressAt(mouse_, pointer);
      mouseDown_ = true;
      // Pressed and let go between two frames (a quick tap, the console).
      if (!input_.mouseButton(0)) {
        releaseAt(mouse_, pointer);
        mouseDown_ = false;
      }
    }
    GameObject* hit = hitAt(pointer);
    Selectable* widget = hit ? hit->getComponent<Selectable>() : nullptr;
    hovered_ = widget && widget->isInteractive() ? widget : nullptr;
  }

  for (const Touch& touch : input_.touches()) {
    if (touch.began) pressAt(fingers_[touch.id], touch.position);
    auto it = fingers_.find(touch.id);
    if (it == fingers_.end()) continue;
    if (touch.ended) {
      releaseAt(it->second, touch.position);
      fingers_.erase(it);
    } else if (!touch.began) {
      moveTo(it->second, touch.position);
    }
  }
  // Fingers the input no longer lists (all let go at once) end without a click.
  std::erase_if(fingers_, [&](const auto& f) {
    return std::none_of(input_.touches().begin(), input_.touches().end(),
                        [&](const Touch& t) { return t.id == f.first; });
  });
  if (heldTextScale_ && !pressHeld()) {
    textScale_ = *heldTextScale_;
    heldTextScale_.reset();
  }
}

}  // namespace sl
