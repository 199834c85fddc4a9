/*
 * Narrows the calling thread's CPU mask for an object's lifetime and puts the old mask back only
 * if the narrowing succeeded.
 */
#include "testing/PinnedCpus.h"

#include <cstddef>

namespace sl::testing {

PinnedCpus::PinnedCpus(int count) {
#ifdef __linux__
  CPU_ZERO(&previous_);
  if (sched_getaffinity(0, sizeof previous_, &previous_) != 0) return;
  cpu_set_t narrowed;
  CPU_ZERO(&narrowed);
  int taken = 0;
  for (std::size_t cpu = 0; cpu < CPU_SETSIZE && taken < count; ++cpu) {
    if (CPU_ISSET(cpu, &previous_)) {
      CPU_SET(cpu, &narrowed);
      ++taken;
    }
  }
  // With fewer than `count` CPUs allowed, `&&` stops before the mask is touched.
  pinned_ = taken == count && sched_setaffinity(0, sizeof narrowed, &narrowed) == 0;
#else
  (void)count;
#endif
}

PinnedCpus::~PinnedCpus() {
#ifdef __linux__
  if (pinned_) sched_setaffinity(0, sizeof previous_, &previous_);
#endif
}

}  // namespace sl::testing
