#pragma once
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/engine/EngineService.h"
#include "platform/engine/Ref.h"
#include "platform/ui/ScreenRect.h"

namespace sl {

class Canvas;
class Component;
class Engine;
class GameObject;
class InputService;
class Selectable;
class UiImage;

// How a button or slider looks this frame.
enum class WidgetLook { Normal, Highlighted, Pressed, Disabled };

// The UI's pointer and touch handling, the same with a window and headless: presses on widgets
// under the pointer or a finger, clicks on release over the same button, slider drags, hover
// highlights, and telling the input which presses the UI took (they neither pick nor fire).
// Positions are the input's screen coordinates, pixels from the bottom-left corner.
class UiService : public EngineService {
public:
  static constexpr ServicePhase phase = ServicePhase::Pointer;

  explicit UiService(Engine& engine);

  // Top-level canvases (those under no other canvas), enabled and active, lowest sortOrder first
  // (equal orders in creation order): the order they draw in.
  const std::vector<Canvas*>& canvasesInDrawOrder() const;
  // Every active object under the canvases in draw order: parents before children, earlier
  // siblings before later ones, so later objects lie on top. Both lists are kept between frames
  // and made again after the scene's structure (objects, their parents, activity, components)
  // or a canvas's sortOrder changed.
  const std::vector<GameObject*>& objectsInDrawOrder() const;

  // The topmost object under the point that takes the pointer (a button, a slider, or an image
  // that blocks the pointer), or none.
  GameObject* hitAt(glm::vec2 point) const;

  WidgetLook lookOf(const Selectable& widget) const;

  // How much larger than designed every canvas draws its widgets and text (the player's text
  // size). Not finite or not above 0 reads 1. Set while a press is held on a widget (the text
  // size slider's own drag), it takes effect once every press has let go, so the layout does not
  // move under the pointer.
  float textScale() const { return textScale_; }
  void setTextScale(float scale);

  // Something else took the pointer (a list scrolled under the finger): the presses held now end
  // without a click.
  void cancelPresses();

  // Called by canvases as they are enabled and disabled (on an active object).
  void add(Canvas* canvas);
  void remove(Canvas* canvas);

  // Follows this frame's pointer and touches; the input has already taken this frame's changes.
  void beforeUpdate(Engine&) override;

private:
  struct Press {
    Ref<Selectable> widget;
    bool inside = true;
  };
  void pressAt(Press& press, glm::vec2 point);
  void moveTo(Press& press, glm::vec2 point);
  void releaseAt(Press& press, glm::vec2 point);
  ScreenRect rectOf(const GameObject& object) const;
  bool pressHeld() const;
  void refreshLists() const;

  Engine& engine_;
  InputService& input_;
  std::vector<Canvas*> canvases_;
  // What takes the pointer on each object of objects_, for the hit test.
  struct PointerTaker {
    const Selectable* widget = nullptr;
    const UiImage* image = nullptr;
  };
  mutable std::vector<Canvas*> drawnCanvases_;
  mutable std::vector<int> drawnSortOrders_;
  mutable std::vector<GameObject*> objects_;
  mutable std::vector<PointerTaker> takers_;
  mutable std::uint64_t listsVersion_ = 0;
  mutable bool listsMade_ = false;
  // The mouse's press, and each finger's by its id.
  Press mouse_;
  bool mouseDown_ = false;
  std::unordered_map<std::int64_t, Press> fingers_;
  Ref<Selectable> hovered_;
  float textScale_ = 1.f;
  std::optional<float> heldTextScale_;
};

}  // namespace sl
