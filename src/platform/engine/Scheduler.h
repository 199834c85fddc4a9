#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace sl {

struct Clock;
class Component;

// Runs the timed routines and delayed calls of every component, in the order they were started,
// so a fixed-step run is reproducible.
class Scheduler {
public:
  explicit Scheduler(const Clock& clock) : clock_(clock) {}
  ~Scheduler();

  // Refuses (with a warning, returning an empty handle) a routine that is no member of `owner`.
  RoutineHandle start(Component& owner, Routine routine);
  void stop(RoutineHandle routine);
  void stopAll(const Component& owner);
  bool isRunning(RoutineHandle routine) const;
  size_t routineCount() const;

  void invoke(Component& owner, const std::string& operation, double delay, double repeat);
  void cancelInvoke(const Component& owner, const std::string* operation);
  bool isInvoking(const Component& owner, const std::string* operation) const;

  // Once per frame, after the per-frame steps.
  void resumeRoutines();
  void runDelayedCalls();
  // Forgets everything of a component being destroyed.
  void forget(const Component& owner);

  const Clock& clock() const { return clock_; }

private:
  struct Entry {
    uint64_t id;
    Component* owner;
    std::shared_ptr<LifeToken> ownerToken;
    Routine::Handle handle;
    bool running = false;
    bool finished = false;
  };
  struct DelayedCall {
    Component* owner;
    std::shared_ptr<LifeToken> ownerToken;
    std::string operation;
    double at;
    double repeat;  // negative: once
    uint64_t frame;
    bool cancelled = false;
  };

  void run(Entry& entry);
  void finish(Entry& entry);
  bool ready(const Entry& entry) const;
  Entry* findEntry(uint64_t id);

  const Clock& clock_;
  std::vector<std::unique_ptr<Entry>> entries_;
  std::vector<DelayedCall> calls_;
  uint64_t nextId_ = 1;
};

}  // namespace sl
