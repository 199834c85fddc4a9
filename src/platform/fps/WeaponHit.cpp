// The weapon's handling of what its shots strike: damage to characters (at once, or after a
// bullet replay) and the impact effects.
#include <deque>

#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameState.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/fps/GameHooks.h"
#include "platform/fps/ImpactSurface.h"
#include "platform/fps/NpcAgent.h"
#include "platform/fps/RunStats.h"
#include "platform/fps/Weapon.h"
#include "platform/fps/WeaponInventory.h"
#include "platform/math/Math.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Particles.h"

namespace sl {
namespace {

// Old marks go first, so a long fight does not pile up objects.
constexpr std::size_t kMaxMarks = 48;
// A mark goes after this time even when there are fewer than kMaxMarks.
constexpr float kMarkSeconds = 30.f;
// Force per point of damage pushing a falling body.
constexpr float kForcePerDamage = 0.05f;

struct ImpactMarks {
  std::deque<Ref<GameObject>> made;
};

std::deque<Ref<GameObject>>& marks() { return gameState<ImpactMarks>().made; }

// A character takes the weapon's hits while alive and, when it has an agent, while that agent
// is enabled (the agent stops at death, and a disabled one is out of the fight).
bool takesHits(const GameObject& object, const Damageable& body) {
  if (body.isDead()) return false;
  const NpcAgent* agent = object.getComponentInParent<NpcAgent>();
  return !agent || agent->isActiveAndEnabled();
}

}  // namespace

// A single slot in the game state, shared by the weapons. Each onHit overwrites it, so it holds
// the latest hit only.
Weapon::DeferredHit& Weapon::deferredHit() { return gameState<DeferredHit>(); }

// Fills the shared slot first, then decides. A hit on the character layer does its damage now or
// is left pending for a replay; anything else just gets its impact. The struck object must not be
// null, which fire checks before calling.
void Weapon::onHit(const RaycastHit& hit, const glm::vec3& direction) {
  const WeaponInventory* holder = inventory();
  GameObject* attacker = holder && holder->player ? &holder->player->gameObject() : nullptr;
  const glm::vec3 from =
      holder && holder->viewCamera ? holder->viewCamera->transform().position() : transform().position();

  DeferredHit& deferred_ = deferredHit();
  // Starting from a fresh value clears part and pending, so nothing of an earlier hit is applied
  // along with this one.
  deferred_ = DeferredHit{};
  deferred_.shooter = this;
  // The attacker may be null when there is no holder or player. A damage of 40 gives a force of 40
  // * 0.05 = 2.
  deferred_.record = HitRecord{.damage = shot.damage,
                               .direction = direction,
                               .attackerPosition = from,
                               .attacker = attacker,
                               .byPlayer = true,
                               .bodyPart = hit.object,
                               .force = shot.damage * kForcePerDamage};
  deferred_.object = hit.object;
  deferred_.point = hit.point;
  deferred_.normal = hit.normal;
  // Surface and mark permission are read while the object is at hand; it may be gone when a replay
  // ends, and playImpact still needs the surface.
  deferred_.surface = ImpactSurface::of(*hit.object);
  deferred_.markable = !hit.object->compareTag("NoHitMark");

  bool replay = false;
  if (hit.object->layer() == kNpcLayer) {
    // Must come before the damage: a killing shot leaves the body dead, and takesHits would then
    // refuse to count it.
    countHit(*hit.object, attacker);
    // A Damageable on the struck object itself is hurt at once, without asking for a replay.
    // takesHits has just found it alive, hence the fixed true below.
    if (auto* body = hit.object->getComponent<Damageable>(); body && takesHits(*hit.object, *body)) {
      body->applyDamage(deferred_.record);
      Log::info("Character Damage Hit");
      noteCharacterHit(*body, true, false);
    }
    auto* part = hit.object->getComponent<BodyPartDamage>();
    // takesHits is asked anew, so a body that the damage above has killed is not hurt a second
    // time through its part.
    if (Damageable* body = part ? part->damageable() : nullptr; body && takesHits(body->gameObject(), *body)) {
      replay = armedForReplay(*part, deferred_.record);
      if (replay) {
        // Stored before the replay is fired, so the hit is complete even if the hook ends the
        // replay straight away.
        deferred_.part = part;
        deferred_.pending = true;
        const glm::vec3 muzzle =
            effects.muzzleFlash ? effects.muzzleFlash->transform().position() : transform().position();
        gameHooks().bulletReplay.fire(muzzle, hit.object->transform().position(), glm::quat(1.f, 0.f, 0.f, 0.f));
      } else {
        applyBodyPartDamage(*part, deferred_.record);
      }
    }
  }
  // Walls and dead bodies get their impact here too; only a replayed hit waits for
  // applyDeferredHit.
  if (!replay) playImpact(deferred_);
}

void Weapon::countHit(const GameObject& struck, const GameObject* shooter) {
  RunStats* stats = RunStats::of(shooter);
  if (!stats) return;
  const auto* part = struck.getComponent<BodyPartDamage>();
  // The struck object's own Damageable is used only when it has no BodyPartDamage; a part without
  // a body counts nothing.
  const Damageable* body = part ? part->damageable() : struck.getComponent<Damageable>();
  // Counted as the shot lands, so a hit still replaying in the bullet camera counts once too.
  if (body && takesHits(body->gameObject(), *body)) stats->countHit(part && part->isHead());
}

void Weapon::applyDeferredHit() {
  // Once per stored hit: a second end of the same replay must not hurt the body again.
  DeferredHit& deferred = deferredHit();
  if (!deferred.pending) return;
  deferred.pending = false;
  // If the shooter is gone, the weapon called here stands in, with its own impacts and hit marker
  // values.
  Weapon* shooter = deferred.shooter ? deferred.shooter.get() : this;
  // When the part or its body is gone the damage is skipped, but the impact still plays at the
  // stored point.
  if (BodyPartDamage* part = deferred.part.get(); part && part->damageable())
    shooter->applyBodyPartDamage(*part, deferred.record);
  shooter->playImpact(deferred);
}

void Weapon::applyBodyPartDamage(BodyPartDamage& part, const HitRecord& record) {
  Damageable* body = part.damageable();
  // Read before the damage, or a kill could not be told from a hit on a body already dead.
  const bool wasAlive = body && !body->isDead();
  // The damage may destroy the body, so it is watched through a weak reference and looked at again
  // only if it is still there.
  Ref<Damageable> watched(body);
  part.applyDamage(record);
  if (watched) noteCharacterHit(*watched, wasAlive, part.isHead());
}

void Weapon::noteCharacterHit(const Damageable& body, bool wasAlive, bool head) {
  lastCharacterHitTime_ = Time::time();
  lastHitKilled_ = wasAlive && body.isDead();
  lastHitHead_ = head;
}

// An exact match wins wherever it stands in the list, as "default" is only remembered on the way;
// of several defaults the last is used. With neither the result is null and playImpact does
// nothing.
const ImpactEffect* Weapon::impactFor(const std::string& surface) const {
  const ImpactEffect* fallback = nullptr;
  for (const ImpactEffect& effect : effects.impacts) {
    if (effect.surface == surface) return &effect;
    if (effect.surface == "default") fallback = &effect;
  }
  return fallback;
}

void Weapon::playImpact(const DeferredHit& hit) const {
  const ImpactEffect* effect = impactFor(hit.surface);
  if (!effect) return;
  Engine& engine = *gameObject().engine();
  // A hit without a normal takes the reverse of the shot's direction, so the effect faces back
  // along the shot and lookRotation is not given a zero vector.
  const glm::vec3 normal = glm::length(hit.normal) > 0.f ? hit.normal : -hit.record.direction;

  if (effect->particleCount > 0) {
    GameObject* puff = engine.createObject("Impact");
    puff->transform().setPositionAndRotation(hit.point + normal * 0.02f, math::lookRotation(normal));
    auto* particles = puff->addComponent<Particles>();
    particles->startColor = effect->particleColor;
    // The same colour at zero alpha, so the particles fade out without changing tint.
    particles->endColor = glm::vec4(glm::vec3(effect->particleColor), 0.f);
    particles->startSize = effect->particleSize;
    particles->endSize = effect->particleSize * 2.f;
    particles->speed = effect->particleSpeed;
    particles->spreadAngle = 50.f;
    particles->lifetime = 0.6f;
    particles->emit(effect->particleCount);
    // Kept 0.1 seconds longer than its particles, 0.7 in all, so none are cut off before they have
    // faded.
    engine.destroy(puff, particles->lifetime + 0.1f);
  }

  if (effect->markSize > 0.f && hit.markable && hit.object) {
    // The small lift along the normal keeps the quad out of the surface's own plane, where the two
    // would flicker.
    GameObject* mark = engine.createObject("Hit Mark");
    // The quad shows its face along -z: turn that face out of the surface.
    mark->transform().setPositionAndRotation(hit.point + normal * 0.005f, math::lookRotation(-normal));
    mark->transform().setLocalScale(glm::vec3(effect->markSize));
    // As a child the mark moves with what was struck, such as a door or a body.
    mark->transform().setParent(&hit.object->transform(), true);
    auto* renderer = mark->addComponent<MeshRenderer>();
    renderer->mesh = PrimitiveType::Quad;
    renderer->castShadows = false;
    renderer->material().shader = ShaderKind::Unlit;
    renderer->material().color = effect->markColor;
    engine.destroy(mark, kMarkSeconds);
    auto& made = marks();
    made.emplace_back(mark);
    // Marks also go by their timer, so an old entry may already be empty. It is still popped,
    // since empty entries count towards the limit: a 49th mark pushes out the first.
    while (made.size() > kMaxMarks) {
      if (GameObject* oldest = made.front().get()) engine.destroy(oldest);
      made.pop_front();
    }
  }

  if (effect->sound) AudioSource::playClipAtPoint(effect->sound, hit.point, effect->volume);
}

}  // namespace sl
