/*
 * Keeps a record and a chevron for each soldier it has sighted, and brings them up to date in
 * every late update. Records of dead or vanished soldiers are dropped first, then followSight
 * updates the timers and marks, and placeChevrons draws from the marks just set. pointToTheLast
 * works apart from these records: it counts the living hostile soldiers in the registry itself, so
 * the last one can be pointed to without ever having been seen.
 */
#include "player/SoldierMarkers.h"

#include <algorithm>
#include <cmath>

#include "core/GlobalValue.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/fps/Damageable.h"
#include "platform/fps/EdgeArrow.h"
#include "platform/fps/NpcRegistry.h"
#include "platform/fps/WeaponInventory.h"
#include "platform/input/InputService.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "player/BotSight.h"
#include "player/ScopeHandler.h"

namespace sl {
namespace {

// Above a standing soldier's head.
constexpr float kChevronHeight = 2.15f;
constexpr float kChevronSize = 22.f;

// A soldier without a Damageable counts as alive, since nothing can report it dead.
bool alive(const NpcAgent& soldier) {
  if (!soldier.isActiveAndEnabled()) return false;
  const Damageable* body = soldier.getComponent<Damageable>();
  return !body || !body->isDead();
}

// Acts only on a change, so it can be called every frame without activating an object again and
// again.
void show(GameObject* object, bool shown) {
  if (object && object->activeSelf() != shown) object->setActive(shown);
}

}  // namespace

void SoldierMarkers::reflect(Reflect<SoldierMarkers>& r) {
  r.field("player", &SoldierMarkers::player)
      .field("imgLastSoldier", &SoldierMarkers::imgLastSoldier)
      .field("chevronColor", &SoldierMarkers::chevronColor)
      .field("markSeconds", &SoldierMarkers::markSeconds)
      .field("forgetSeconds", &SoldierMarkers::forgetSeconds)
      .field("lastSoldierSeconds", &SoldierMarkers::lastSoldierSeconds)
      .field("scopeViewShare", &SoldierMarkers::scopeViewShare)
      .field("edgeMargin", &SoldierMarkers::edgeMargin);
}

void SoldierMarkers::onStart() {
  if (!player) player = findObjectOfType<PlayerCharacter>();
}

// A soldier without a record counts as unmarked.
bool SoldierMarkers::isMarked(const NpcAgent& soldier) const {
  for (const Tracked& t : tracked_)
    if (t.soldier.get() == &soldier) return t.marked;
  return false;
}

// Finds the soldier's record or makes one. The reference points into tracked_, so a later call
// that adds a soldier can invalidate it: finish with one record before tracking the next.
SoldierMarkers::Tracked& SoldierMarkers::track(NpcAgent& soldier) {
  for (Tracked& t : tracked_)
    if (t.soldier.get() == &soldier) return t;
  Tracked fresh;
  fresh.soldier = Ref<NpcAgent>(&soldier);
  GameObject* chevron = GameObject::create("chevron");
  chevron->transform().setParent(&transform(), false);
  auto* rect = chevron->addComponent<RectTransform>();
  rect->anchorMin = rect->anchorMax = rect->pivot = glm::vec2(0.5f);
  rect->sizeDelta = glm::vec2(kChevronSize);
  auto* image = chevron->addComponent<UiImage>();
  image->sprite = "Arrow";
  image->color = chevronColor;
  image->rotationDegrees = 180.f;
  // Stays hidden until placeChevrons finds the soldier marked and on screen.
  chevron->setActive(false);
  fresh.chevron = Ref<GameObject>(chevron);
  tracked_.push_back(fresh);
  return tracked_.back();
}

void SoldierMarkers::onLateUpdate() {
  const Camera* view = Camera::main();
  const float dt = Time::deltaTime();
  // While dt is 0 nothing is updated, so the markers keep their last state.
  if (!view || !player || dt <= 0.f) return;
  const float now = Time::time();
  // The chevron is an object of its own on the canvas and would stay behind if only the record
  // were erased.
  std::erase_if(tracked_, [](const Tracked& t) {
    if (t.soldier && alive(*t.soldier)) return false;
    if (t.chevron) destroy(t.chevron.get());
    return true;
  });
  followSight(*view, now, dt);
  placeChevrons(*view);
  pointToTheLast(*view, now);
}

// Generate (the soldiers in sight), then weigh each: kept in the scope's middle long enough it
// is marked; out of sight too long the mark goes.
void SoldierMarkers::followSight(const Camera& view, float now, float dt) {
  const NpcRegistry* registry = NpcRegistry::find(registry_);
  const WeaponInventory* inventory = player->getComponent<WeaponInventory>();
  if (!inventory) inventory = player->gameObject().getComponentInChildren<WeaponInventory>();
  const Weapon* weapon = inventory ? inventory->currentWeapon.get() : nullptr;
  // The weapon supplies the layer mask and range for looking; without one, timers and marks stay
  // as they are.
  if (!registry || !weapon) return;
  const bool scoped = ScopeHandler::toggleZoom() && player->aiming;
  const glm::ivec2 screen = gameObject().engine()->service<InputService>().screenSize();
  const float aspect = screen.y > 0 ? float(screen.x) / float(screen.y) : 1.f;
  BotSight sight(view, screen, &player->gameObject(), weapon->shot.layerMask, weapon->shot.range);
  std::vector<NpcAgent*> seenNow;
  for (const BotSight::Sighting& seen : sight.look(*registry, nullptr)) {
    NpcAgent* soldier = seen.agent.get();
    if (!soldier || seen.parts.empty()) continue;
    Tracked& t = track(*soldier);
    // Any sighting refreshes this, scoped or not; only time inside the scope earns a mark.
    t.lastSeen = now;
    seenNow.push_back(soldier);
    glm::vec2 where;
    // onScreen fills where, so it must run before the distance test. Multiplying x by the aspect
    // makes the area a circle measured in half screen heights: at 1920 by 1080 and y = 0, an x of
    // 0.4 gives 0.71, inside 0.85, while 0.5 gives 0.89, outside.
    const bool inScope = scoped && sight.onScreen(seen.parts.front().point, where) &&
                         glm::length(glm::vec2(where.x * aspect, where.y)) < scopeViewShare;
    // A single frame outside starts the count again, so markSeconds has to be unbroken.
    t.inScopeSeconds = inScope ? t.inScopeSeconds + dt : 0.f;
    if (t.inScopeSeconds >= markSeconds) t.marked = true;
  }
  // Soldiers not sighted this frame were not reached by the loop above, so their scope time is
  // reset here.
  for (Tracked& t : tracked_) {
    if (std::find(seenNow.begin(), seenNow.end(), t.soldier.get()) == seenNow.end()) t.inScopeSeconds = 0.f;
    if (t.marked && now - t.lastSeen > forgetSeconds) t.marked = false;
  }
}

// On a canvas of 1280 by 720 units, (0.5, -0.5) becomes (320, -180). That size is also assumed
// when there is no Canvas on this object.
glm::vec2 SoldierMarkers::toCanvas(glm::vec2 where) const {
  const Canvas* canvas = getComponent<Canvas>();
  const glm::vec2 pixels(gameObject().engine()->service<InputService>().screenSize());
  const glm::vec2 screen = canvas ? canvas->sizeInUnits(pixels) : glm::vec2(1280.f, 720.f);
  return where * screen * 0.5f;
}

void SoldierMarkers::placeChevrons(const Camera& view) {
  const bool enabled = GlobalValue::MarkSoldiers();
  const glm::ivec2 screen = gameObject().engine()->service<InputService>().screenSize();
  // Serves only to project points, so it gets no body to ignore, no layers and no range.
  BotSight sight(view, screen, nullptr, 0u, 0.f);
  for (Tracked& t : tracked_) {
    glm::vec2 where;
    const bool shown = enabled && t.marked && t.soldier &&
                       sight.onScreen(t.soldier->transform().position() + glm::vec3(0.f, kChevronHeight, 0.f), where);
    show(t.chevron.get(), shown);
    if (shown)
      if (auto* rect = t.chevron->getComponent<RectTransform>()) rect->anchoredPosition = toCanvas(where);
  }
}

void SoldierMarkers::pointToTheLast(const Camera& view, float now) {
  if (!imgLastSoldier) return;
  const NpcRegistry* registry = NpcRegistry::find(registry_);
  std::vector<NpcAgent*> living;
  if (registry)
    for (NpcAgent* agent : registry->agents())
      if (agent && NpcAgent::hostile(BotSight::kPlayerFaction, agent->factionNum) && alive(*agent))
        living.push_back(agent);
  const int count = static_cast<int>(living.size());
  // livingBefore_ starts at -1, so the first pass always counts as a change and the wait runs from
  // there.
  if (count != livingBefore_) {
    // A kill, or a new wave coming in, starts the wait again.
    lastKillTime_ = now;
    livingBefore_ = count;
  }
  // With the default 20 seconds, a count that drops to 1 at time 100 brings the arrow at 120. The
  // count of 1 also guarantees that living.front() below exists.
  const bool shown = GlobalValue::LastSoldierArrow() && count == 1 && now - lastKillTime_ >= lastSoldierSeconds;
  GameObject& arrow = imgLastSoldier->gameObject();
  show(&arrow, shown);
  auto* rect = arrow.getComponent<RectTransform>();
  if (!shown || !rect) return;
  const glm::vec3 target = living.front()->transform().position() + glm::vec3(0.f, kChevronHeight + 0.4f, 0.f);
  const glm::ivec2 screen = gameObject().engine()->service<InputService>().screenSize();
  BotSight sight(view, screen, nullptr, 0u, 0.f);
  glm::vec2 where;
  if (sight.onScreen(target, where) && std::abs(where.x) < 1.f && std::abs(where.y) < 1.f) {
    rect->anchoredPosition = toCanvas(where);
    imgLastSoldier->rotationDegrees = 180.f;
    return;
  }
  // The point may have no usable screen position here, so the arrow is worked out from the
  // camera's position and heading.
  pointAtEdge(*imgLastSoldier, view.transform().position(), view.transform().forward(), target, edgeMargin);
}

}  // namespace sl
