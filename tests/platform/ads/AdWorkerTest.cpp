#include "platform/ads/AdWorker.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <limits>
#include <mutex>
#include <thread>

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
  worker.post(60, [&] { ran = true; });
  worker.clear();
  ASSERT_TRUE(worker.waitIdle(10));
  EXPECT_FALSE(ran);
}

// The worker sleeps until the earliest task is due while other threads post and grow the queue;
// the sleep must not hold on to anything inside the queue (AddressSanitizer catches it if it does).
TEST(AdWorkerTest, PostingWhileTheWorkerWaitsForADueTaskIsSafe) {
  for (int round = 0; round < 20; ++round) {
    AdWorker worker;  // a fresh queue, so that posting has to grow it
    std::atomic<int> ran = 0;
    worker.post(0.005, [&] { ++ran; });
    std::vector<std::thread> posters;
    for (int t = 0; t < 4; ++t)
      posters.emplace_back([&] {
        for (int i = 0; i < 256; ++i) worker.post(0.01, [&] { ++ran; });
      });
    for (auto& poster : posters) poster.join();
    ASSERT_TRUE(worker.waitIdle(30));
    EXPECT_EQ(ran.load(), 1 + 4 * 256);
  }
}

TEST(AdWorkerTest, HugeAndNanDelaysNeitherOverflowNorRunEarly) {
  AdWorker worker;
  std::atomic<int> ran = 0;
  worker.post(1e30, [&] { ran += 100; });
  worker.post(std::numeric_limits<double>::infinity(), [&] { ran += 100; });
  worker.post(std::numeric_limits<double>::quiet_NaN(), [&] { ++ran; });
  worker.post(-5, [&] { ++ran; });
  EXPECT_FALSE(worker.waitIdle(0.2));
  EXPECT_EQ(ran.load(), 2);
  worker.clear();
}

}  // namespace
}  // namespace sl
