#pragma once
#ifdef __linux__
#include <sched.h>
#endif

namespace sl::testing {

// While it lives, the calling thread (and every thread it starts) may run only on the first
// `count` CPUs it was allowed before, as under `taskset`; the old mask comes back when it goes.
// pinned() is false when fewer CPUs than that were allowed, or the system has no masks.
class PinnedCpus {
public:
  explicit PinnedCpus(int count);
  ~PinnedCpus();
  PinnedCpus(const PinnedCpus&) = delete;
  PinnedCpus& operator=(const PinnedCpus&) = delete;

  bool pinned() const { return pinned_; }

private:
  bool pinned_ = false;
#ifdef __linux__
  cpu_set_t previous_{};
#endif
};

}  // namespace sl::testing
