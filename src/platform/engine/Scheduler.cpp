/*
 * Keeps two lists, coroutines and named operations due at a set time, and steps through both
 * against the clock. Starting a routine runs it at once up to its first wait; beginWait records
 * what it waits for, and resumeRoutines later asks ready and continues it through run. Stopping
 * and cancelling leave the item in its list, marked; the marked ones are erased at the end of
 * resumeRoutines and runDelayedCalls, so code called from those loops may start, stop, invoke or
 * cancel without shifting the indices.
 */
#include "platform/engine/Scheduler.h"

#include <algorithm>

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace sl {
namespace {
// Waits resume at the first frame whose clock reaches the target; the slack absorbs the
// rounding of summed fixed steps (30 steps of 1/60 s must reach 0.5 s).
constexpr double kTimeSlack = 1e-7;
}  // namespace

namespace detail {
// The frame stamp keeps a wait from ending in the frame it began. The target time is set for the
// two timed kinds alone: 0.5 s begun at scaled time 2.0 gives 2.5.
void beginWait(RoutineWait& wait, RoutineWait::Kind kind, double seconds, uint64_t routine) {
  const Clock& clock = Engine::current().clock();
  wait.kind = kind;
  wait.frame = clock.frameCount;
  wait.routine = routine;
  if (kind == RoutineWait::Kind::ScaledSeconds) wait.until = clock.time + seconds;
  else if (kind == RoutineWait::Kind::UnscaledSeconds) wait.until = clock.unscaledTime + seconds;
}
}  // namespace detail

// A coroutine may be destroyed only while it is suspended, so one that is still running is left
// alone.
Scheduler::~Scheduler() {
  for (auto& e : entries_)
    if (e->handle && !e->running) e->handle.destroy();
}

namespace {
std::string describe(const Component& component) { return component.type().name + " of \"" + component.name() + "\""; }
}  // namespace

RoutineHandle Scheduler::start(Component& owner, Routine routine) {
  // A routine reads its own component's fields: run on another's lifetime, it could outlive them.
  if (routine.owner() != &owner) {
    Log::warning("routine not started on " + describe(owner) + ": " +
                 (routine.owner() ? "it belongs to " + describe(*routine.owner()) : "it is no member of a component"));
    return {};
  }
  auto entry = std::make_unique<Entry>();
  entry->id = nextId_++;
  entry->owner = &owner;
  entry->ownerToken = owner.lifeToken();
  entry->handle = routine.release();
  Entry& e = *entry;
  // The entry lives on the heap, so the reference stays good when the vector grows, even if this
  // routine starts others while it runs.
  entries_.push_back(std::move(entry));
  run(e);
  return RoutineHandle{e.id};
}

// While the running flag is set, finish only marks the entry, so a routine can stop itself; its
// frame is destroyed here once resume has returned. A failure is copied out and logged first,
// because destroying the frame destroys the promise that holds it.
void Scheduler::run(Entry& e) {
  e.running = true;
  e.handle.resume();
  e.running = false;
  if (auto failure = e.handle.promise().failure) {
    try {
      std::rethrow_exception(failure);
    } catch (const std::exception& error) {
      Log::warning("routine of " + e.owner->name() + " failed: " + error.what());
    } catch (...) {
      Log::warning("routine of " + e.owner->name() + " failed");
    }
    finish(e);
    return;
  }
  if (e.finished || e.handle.done()) finish(e);
}

void Scheduler::finish(Entry& e) {
  e.finished = true;
  if (e.handle && !e.running) {
    e.handle.destroy();
    e.handle = {};
  }
}

Scheduler::Entry* Scheduler::findEntry(uint64_t id) {
  for (auto& e : entries_)
    if (e->id == id) return e.get();
  return nullptr;
}

void Scheduler::stop(RoutineHandle routine) {
  if (Entry* e = findEntry(routine.id)) finish(*e);
}

void Scheduler::stopAll(const Component& owner) {
  for (auto& e : entries_)
    if (e->owner == &owner && !e->finished) finish(*e);
}

bool Scheduler::isRunning(RoutineHandle routine) const {
  for (auto& e : entries_)
    if (e->id == routine.id) return !e->finished;
  return false;
}

size_t Scheduler::routineCount() const {
  return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](auto& e) { return !e->finished; }));
}

bool Scheduler::ready(const Entry& e) const {
  const RoutineWait& wait = e.handle.promise().wait;
  // A wait begun in frame 7 can end in frame 8 at the earliest, even one of zero seconds.
  if (wait.frame >= clock_.frameCount) return false;
  switch (wait.kind) {
    case RoutineWait::Kind::Frame: return true;
    case RoutineWait::Kind::ScaledSeconds: return clock_.time + kTimeSlack >= wait.until;
    case RoutineWait::Kind::UnscaledSeconds: return clock_.unscaledTime + kTimeSlack >= wait.until;
    // An id that has left the list counts as finished. If the awaited routine stands earlier in
    // the list, its waiter can go on in the same pass; if later, in the next one.
    case RoutineWait::Kind::Routine: return !isRunning(RoutineHandle{wait.routine});
  }
  return false;
}

void Scheduler::resumeRoutines() {
  // Index loop: a resumed routine may start others, which have already run their first part.
  const size_t count = entries_.size();
  for (size_t i = 0; i < count; ++i) {
    Entry& e = *entries_[i];
    if (e.finished || e.running) continue;
    // The token is asked before the routine may run, since the raw owner pointer cannot tell
    // whether the owner still exists.
    if (!e.ownerToken->target) {
      finish(e);
      continue;
    }
    if (ready(e)) run(e);
  }
  std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->finished && !e->running; });
}

void Scheduler::forget(const Component& owner) {
  stopAll(owner);
  cancelInvoke(owner, nullptr);
}

void Scheduler::invoke(Component& owner, const std::string& operation, double delay, double repeat) {
  const OpInfo* op = owner.type().info->op(operation);
  // The call is made later with an empty argument, so an operation that expects one is refused
  // here.
  if (!op || op->arg != ArgKind::None) {
    Log::warning("delayed call: " + owner.type().name + " has no operation " + operation + " without argument");
    return;
  }
  calls_.push_back(
      {&owner, owner.lifeToken(), operation, clock_.time + std::max(0.0, delay), repeat, clock_.frameCount});
}

// A null operation matches every call of the owner.
void Scheduler::cancelInvoke(const Component& owner, const std::string* operation) {
  for (auto& call : calls_)
    if (call.owner == &owner && (!operation || call.operation == *operation)) call.cancelled = true;
}

bool Scheduler::isInvoking(const Component& owner, const std::string* operation) const {
  return std::any_of(calls_.begin(), calls_.end(), [&](const DelayedCall& call) {
    return !call.cancelled && call.owner == &owner && (!operation || call.operation == *operation);
  });
}

void Scheduler::runDelayedCalls() {
  const size_t count = calls_.size();
  for (size_t i = 0; i < count; ++i) {
    DelayedCall& call = calls_[i];
    if (call.cancelled) continue;
    if (!call.ownerToken->target) {
      call.cancelled = true;
      continue;
    }
    if (call.frame >= clock_.frameCount || clock_.time + kTimeSlack < call.at) continue;
    Component* owner = call.owner;
    std::string operation = call.operation;
    // The entry is settled before the call is made, so the operation can cancel its own
    // repetition, and isInvoking no longer counts a one-time call while it runs.
    if (call.repeat < 0) call.cancelled = true;
    else {
      // Due at 10.0 with a repeat of 0.1 and the clock at 10.5, the next time would be 10.1; it is
      // moved up to 10.5 and runs next frame. A repeat of 0 thus runs once a frame.
      call.at += call.repeat;
      if (call.at + kTimeSlack < clock_.time) call.at = clock_.time;  // no catch-up bursts
      call.frame = clock_.frameCount;
    }
    // The call may add calls (calls_ may move): nothing of `call` is used after this.
    const OpInfo* op = owner->type().info->op(operation);
    op->call(owner->type().self(owner), OpArg{});
  }
  std::erase_if(calls_, [](const DelayedCall& c) { return c.cancelled; });
}

}  // namespace sl
