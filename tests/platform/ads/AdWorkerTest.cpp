/*
 * Checks the worker that runs posted functions on its own thread in order of due time. A test
 * posts work, waits with waitIdle and then reads what the work wrote; reading comes after the wait
 * because both threads touch the same variables.
 */
#include "platform/ads/AdWorker.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <mutex>

namespace sl {
namespace {

using ::testing::ElementsAre;

TEST(AdWorkerTest, RunsWorkByDueTimeThenPostingOrderAndWaitsForWhatWorkPosts) {
  AdWorker worker;
  std::mutex mutex;
  std::vector<std::string> order;
  auto note = [&](std::string what) {
    std::lock_guard lock(mutex);
    order.push_back(std::move(what));
  };
  // Posted first yet due last, so due time must win over posting order.
  worker.post(0.05, [&] { note("late"); });
  worker.post(0, [&] {
    note("first");
    worker.post(0, [&] { note("posted by first"); });
  });
  worker.post(0, [&] { note("second"); });
  ASSERT_TRUE(worker.waitIdle(10));
  EXPECT_THAT(order, ElementsAre("first", "second", "posted by first", "late"));
}

TEST(AdWorkerTest, AFailingPieceOfWorkDoesNotStopTheThread) {
  AdWorker worker;
  bool ranAfter = false;
  worker.post(0, [] { throw std::runtime_error("handler broke"); });
  worker.post(0, [&] { ranAfter = true; });
  ASSERT_TRUE(worker.waitIdle(10));
  EXPECT_TRUE(ranAfter);
}

TEST(AdWorkerTest, ClearDropsQueuedWork) {
  AdWorker worker;
  bool ran = false;
  // Due far beyond the wait of 10, so waitIdle can succeed only if clear dropped it.
  worker.post(60, [&] { ran = true; });
  worker.clear();
  ASSERT_TRUE(worker.waitIdle(10));
  EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace sl
