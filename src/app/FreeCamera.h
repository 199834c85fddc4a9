#pragma once
#include <set>

#include "platform/engine/EngineService.h"
#include "platform/input/InputEvent.h"
#include "platform/input/Key.h"
#include "platform/render/RenderService.h"

namespace sl {

class Engine;

// A camera that flies over the level apart from the game: the picture is drawn from it with the
// debug views (colliders, navigation mesh, the soldiers' minds) on, and no object in the scene
// moves, so leaving it shows the player's view exactly as the game has kept it. W/A/S/D fly,
// E and Q rise and sink, Left Shift flies faster, the mouse looks. It moves in real time, so it
// flies over a paused replay too.
class FreeCamera : public EngineService {
public:
  static constexpr ServicePhase phase = ServicePhase::FreeCamera;
  static constexpr float kUnitsPerSecond = 12.f;
  static constexpr float kFastFactor = 4.f;
  static constexpr float kDegreesPerPixel = 0.15f;
  static constexpr float kMostPitchDegrees = 89.f;
  // The key that turns it on and off in play (no virtual button's default, nor the display's).
  static constexpr Key kPlayKey = SDL_SCANCODE_F6;

  explicit FreeCamera(Engine& engine) : engine_(engine) {}

  // On: it starts where the main camera looks. `takesInput`: in play the devices steer it
  // instead of the player (what they held is let go first, as the game sees it); the replay
  // viewer hands it the devices itself. Off: the debug views go back to how they were.
  void setOn(bool on, bool takesInput);
  bool on() const { return on_; }
  // A device change while it flies: keys held, the mouse's motion.
  void feed(const InputEvent& event);
  // Moves by what is held, `realSeconds` of flight.
  void advance(double realSeconds);
  const RenderService::ViewPose& pose() const { return pose_; }

private:
  struct DebugViews {
    bool colliders = false, navmesh = false, ai = false;
  };
  DebugViews debugViews() const;
  void setDebugViews(const DebugViews& views);
  void place();
  bool held(Key key) const { return held_.contains(key); }

  Engine& engine_;
  bool on_ = false;
  bool takesInput_ = false;
  DebugViews before_;
  RenderService::ViewPose pose_;
  float yawDegrees_ = 0.f, pitchDegrees_ = 0.f;
  std::set<Key> held_;
};

}  // namespace sl
