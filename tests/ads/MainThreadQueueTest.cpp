/*
 * Checks that posted work is held until runPending() is called, runs on the calling thread in
 * posting order, and runs once.
 */
#include "ads/MainThreadQueue.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

namespace sl {
namespace {

using ::testing::ElementsAre;

TEST(MainThreadQueueTest, WorkFromOtherThreadsRunsOnlyWhenTheMainThreadAsksAndOnce) {
  MainThreadQueue queue;
  std::vector<std::thread::id> ranOn;
  std::thread other([&] {
    for (int i = 0; i < 3; ++i) queue.post([&] { ranOn.push_back(std::this_thread::get_id()); });
  });
  other.join();
  EXPECT_TRUE(ranOn.empty());
  queue.runPending();
  // A second run finds nothing left; if finished work stayed queued, there would be six entries
  // instead of three.
  queue.runPending();
  EXPECT_THAT(ranOn, ElementsAre(std::this_thread::get_id(), std::this_thread::get_id(), std::this_thread::get_id()));
}

TEST(MainThreadQueueTest, WorkPostedWhileRunningWaitsForTheNextRun) {
  MainThreadQueue queue;
  std::vector<std::string> order;
  queue.post([&] {
    order.push_back("first");
    queue.post([&] { order.push_back("posted by first"); });
  });
  // Only work queued before this call runs, so a job that posts again cannot keep one run going
  // forever.
  queue.runPending();
  EXPECT_THAT(order, ElementsAre("first"));
  queue.runPending();
  EXPECT_THAT(order, ElementsAre("first", "posted by first"));
}

}  // namespace
}  // namespace sl
