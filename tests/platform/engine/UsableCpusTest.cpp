#include "platform/engine/UsableCpus.h"

#include <gtest/gtest.h>

#include <thread>

#include "testing/PinnedCpus.h"

namespace sl {
namespace {

TEST(UsableCpus, CountsTheCpusOfTheAffinityMaskNotOfTheMachine) {
  for (int count : {1, 2}) {
    testing::PinnedCpus pin(count);
    if (!pin.pinned()) GTEST_SKIP() << "fewer than " << count << " CPUs to pin to";
    EXPECT_EQ(usableCpuCount(), count);
    // A thread started under the mask inherits it, as a pool's workers do.
    int seenByWorker = 0;
    std::thread([&] { seenByWorker = usableCpuCount(); }).join();
    EXPECT_EQ(seenByWorker, count);
  }
  EXPECT_GE(usableCpuCount(), 1);
}

}  // namespace
}  // namespace sl
