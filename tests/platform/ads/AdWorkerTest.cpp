#include "platform/ads/AdWorker.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace sl {
namespace {

using ::testing::ElementsAre;

// Time moves only when the test says, so a test waits on the worker, never on the wall clock.
class SteppedClock final : public AdClock {
public:
  TimePoint now() const override { return TimePoint(TimePoint::duration(ticks_.load())); }
  void sleepUntil(std::condition_variable& wake, std::unique_lock<std::mutex>& lock, TimePoint) const override {
    wake.wait(lock);
  }
  void advance(double seconds, AdWorker& worker) {
    ticks_ += std::chrono::duration_cast<TimePoint::duration>(std::chrono::duration<double>(seconds)).count();
    worker.clockMoved();
  }

private:
  std::atomic<TimePoint::rep> ticks_ = 0;
};

class SteppedAdWorkerTest : public ::testing::Test {
protected:
  void note(std::string what) {
    std::lock_guard lock(mutex_);
    order_.push_back(std::move(what));
  }
  std::vector<std::string> order() {
    std::lock_guard lock(mutex_);
    return order_;
  }

  std::mutex mutex_;
  std::vector<std::string> order_;
  SteppedClock clock_;
  AdWorker worker_{clock_};  // last, so its thread ends before what its work touches goes
};

// Nothing is due while the test posts, so the worker cannot start on the first piece before
// the second is posted.
TEST_F(SteppedAdWorkerTest, RunsWorkByDueTimeThenPostingOrderAndWaitsForWhatWorkPosts) {
  worker_.post(0.1, [&] { note("late"); });
  worker_.post(0.05, [&] {
    note("first");
    worker_.post(0, [&] { note("posted by first"); });
  });
  worker_.post(0.05, [&] { note("second"); });
  ASSERT_TRUE(worker_.waitUntilNothingDue(10));
  EXPECT_TRUE(order().empty());
  clock_.advance(0.05, worker_);
  ASSERT_TRUE(worker_.waitUntilNothingDue(10));
  EXPECT_THAT(order(), ElementsAre("first", "second", "posted by first"));
  clock_.advance(0.04, worker_);
  ASSERT_TRUE(worker_.waitUntilNothingDue(10));
  EXPECT_THAT(order(), ElementsAre("first", "second", "posted by first")) << "not yet due";
  clock_.advance(0.01, worker_);
  ASSERT_TRUE(worker_.waitIdle(10));
  EXPECT_THAT(order(), ElementsAre("first", "second", "posted by first", "late")) << "due on the dot";
}

TEST_F(SteppedAdWorkerTest, EqualDueTimesRunInPostingOrderWhateverWasPostedMeanwhile) {
  worker_.post(1, [&] { note("a"); });
  clock_.advance(0.5, worker_);
  worker_.post(0.5, [&] { note("b"); });
  worker_.post(0.25, [&] { note("c"); });
  clock_.advance(0.5, worker_);
  ASSERT_TRUE(worker_.waitIdle(10));
  EXPECT_THAT(order(), ElementsAre("c", "a", "b"));
}

TEST_F(SteppedAdWorkerTest, HugeAndNanDelaysNeitherOverflowNorRunEarly) {
  std::atomic<int> ran = 0;
  worker_.post(1e30, [&] { ran += 100; });
  worker_.post(std::numeric_limits<double>::infinity(), [&] { ran += 100; });
  worker_.post(std::numeric_limits<double>::quiet_NaN(), [&] { ++ran; });
  worker_.post(-5, [&] { ++ran; });
  ASSERT_TRUE(worker_.waitUntilNothingDue(10));
  EXPECT_EQ(ran.load(), 2);
  clock_.advance(100.0 * 24 * 3600, worker_);
  ASSERT_TRUE(worker_.waitUntilNothingDue(10));
  EXPECT_EQ(ran.load(), 2) << "a hundred days on, a year's delay is still ahead";
  worker_.clear();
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

// The worker sleeps until the earliest task is due while other threads post and grow the queue;
// the sleep must not hold on to anything inside the queue (AddressSanitizer catches it if it does).
TEST(AdWorkerTest, PostingWhileTheWorkerWaitsForADueTaskIsSafe) {
  for (int round = 0; round < 20; ++round) {
    AdWorker worker;  // a fresh queue, so that posting has to grow it
    std::atomic<int> ran = 0;
    worker.post(0.005, [&] { ++ran; });
    std::vector<std::thread> posters;
    posters.reserve(4);
    for (int t = 0; t < 4; ++t)
      posters.emplace_back([&] {
        for (int i = 0; i < 256; ++i) worker.post(0.01, [&] { ++ran; });
      });
    for (auto& poster : posters) poster.join();
    ASSERT_TRUE(worker.waitIdle(30));
    EXPECT_EQ(ran.load(), 1 + 4 * 256);
  }
}

}  // namespace
}  // namespace sl
