#pragma once
#include <vector>

#include <glm/vec2.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Reflect.h"
#include "platform/fps/NpcAgent.h"
#include "platform/fps/NpcRegistry.h"
#include "platform/fps/PlayerCharacter.h"
#include "platform/ui/UiImage.h"

namespace sl {

class Camera;

// Helps the player find soldiers. One kept inside the scope's view for markSeconds gets a small
// chevron over it, drawn through walls while it stays marked, until it has been out of the
// player's sight for forgetSeconds. When one soldier is left in the level and no kill has come
// for lastSoldierSeconds, an arrow at the screen's edge points to it (over it, when on screen).
// The settings "MarkSoldiers" and "LastSoldierArrow" switch each off. It sits on a canvas, where
// it makes the chevrons.
class SoldierMarkers : public Component {
public:
  static void reflect(Reflect<SoldierMarkers>& r);

  Ref<PlayerCharacter> player;
  // An "Arrow" picture; turned to point at the last soldier.
  Ref<UiImage> imgLastSoldier;
  glm::vec4 chevronColor{1.f, 0.85f, 0.2f, 0.9f};
  float markSeconds = 0.5f;
  float forgetSeconds = 4.f;
  float lastSoldierSeconds = 20.f;
  // Share of the screen's half height round the centre that counts as inside the scope.
  float scopeViewShare = 0.85f;
  // UI units between the arrow and the screen's edge.
  float edgeMargin = 60.f;

  // Whether the soldier carries a mark now.
  bool isMarked(const NpcAgent& soldier) const;

  void onStart() override;
  void onLateUpdate() override;

private:
  struct Tracked {
    Ref<NpcAgent> soldier;
    Ref<GameObject> chevron;
    float inScopeSeconds = 0.f;
    float lastSeen = -1000.f;
    bool marked = false;
  };

  Tracked& track(NpcAgent& soldier);
  void followSight(const Camera& view, float now, float dt);
  void placeChevrons(const Camera& view);
  void pointToTheLast(const Camera& view, float now);
  // UI units from the canvas's centre for a point the view sees, -1 to 1 across each axis.
  glm::vec2 toCanvas(glm::vec2 where) const;

  std::vector<Tracked> tracked_;
  Ref<NpcRegistry> registry_;
  int livingBefore_ = -1;
  float lastKillTime_ = 0.f;
};

}  // namespace sl
