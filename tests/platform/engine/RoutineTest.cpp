/*
 * Checks routines, the coroutines a component starts, and calls delayed by name. A routine runs to
 * its first wait inside startRoutine, and later frames resume it when its wait is over. Timeline
 * stamps its events with the frame number, so the tests can tell exactly when each resume
 * happened. Stopping, deactivating or destroying the owner ends its routines, and a component
 * refuses a routine that is not its own.
 */
#include <gtest/gtest.h>

#include "testing/EngineFixture.h"

namespace sl::testing {
namespace {

class Timeline : public Component {
public:
  std::vector<std::string> events;
  RoutineHandle other;

  Routine waitScaled(float s) {
    co_await WaitSeconds{s};
    events.push_back("scaled@" + std::to_string(Time::frameCount()));
  }
  Routine waitUnscaled(float s) {
    co_await WaitUnscaledSeconds{s};
    events.push_back("unscaled@" + std::to_string(Time::frameCount()));
  }
  Routine frames(int n) {
    for (int i = 0; i < n; ++i) {
      events.push_back("frame@" + std::to_string(Time::frameCount()));
      co_await NextFrame{};
    }
  }
  // Reads the handle from the component when it runs, so other must be set before this is started.
  Routine waiter() {
    co_await WaitForRoutine{other};
    events.push_back("after-other@" + std::to_string(Time::frameCount()));
  }
  // Stops itself along with the rest: it still runs on to its next wait, but the last line is not
  // reached.
  Routine stopper() {
    co_await NextFrame{};
    stopAllRoutines();
    events.push_back("ran-on-after-stop");
    co_await NextFrame{};
    events.push_back("resumed-after-stop");
  }
  // Keeps a reference to the caller's counter, which must outlive the routine.
  Routine counter(int& count) {
    for (;;) {
      ++count;
      co_await NextFrame{};
    }
  }
  static void reflect(Reflect<Timeline>& r) { r.op("Tick", &Timeline::Tick); }
  int ticks = 0;
  void Tick() { ++ticks; }
};

class RoutineTest : public EngineTest {
protected:
  Timeline& make() {
    GameObject* o = GameObject::create("T");
    return *o->addComponent<Timeline>();
  }
};

TEST_F(RoutineTest, ScaledWaitResumesOnTheFrameItsTimeIsReached) {
  Timeline& t = make();
  t.startRoutine(t.waitScaled(0.5f));
  // 0.5 seconds take 30 frames at this step, so after 29 the wait must still hold.
  frames(29);
  EXPECT_TRUE(t.events.empty());
  frames(1);
  EXPECT_EQ(t.events, (std::vector<std::string>{"scaled@30"}));
}

TEST_F(RoutineTest, TimeScaleZeroHoldsScaledWaitsButNotUnscaledOnes) {
  Timeline& t = make();
  Time::setTimeScale(0.f);
  t.startRoutine(t.waitScaled(0.1f));
  t.startRoutine(t.waitUnscaled(0.1f));
  frames(60);
  EXPECT_EQ(t.events, (std::vector<std::string>{"unscaled@6"}));
  Time::setTimeScale(1.f);
  frames(6);
  // The 60 frames at scale zero added nothing to the scaled wait; its 0.1 seconds are the six
  // frames after them.
  EXPECT_EQ(t.events.back(), "scaled@66");
}

TEST_F(RoutineTest, RoutineRunsToItsFirstWaitAtOnceThenOncePerFrame) {
  Timeline& t = make();
  t.startRoutine(t.frames(3));
  EXPECT_EQ(t.events, (std::vector<std::string>{"frame@0"}));
  frames(2);
  // The third event comes in frame 2, as the first was written before any frame ran.
  EXPECT_EQ(t.events, (std::vector<std::string>{"frame@0", "frame@1", "frame@2"}));
}

TEST_F(RoutineTest, WaitForAnotherRoutineResumesOnceItEnds) {
  Timeline& t = make();
  t.other = t.startRoutine(t.frames(2));
  t.startRoutine(t.waiter());
  frames(3);
  // The other routine waits in frames 0 and 1 and ends in frame 2; its waiter resumes within that
  // same frame.
  EXPECT_EQ(t.events.back(), "after-other@2");
}

TEST_F(RoutineTest, StopAllFromInsideRunsOnToTheNextWaitAndNeverResumes) {
  Timeline& t = make();
  int ticks = 0;
  t.startRoutine(t.counter(ticks));
  t.startRoutine(t.stopper());
  frames(4);
  EXPECT_EQ(t.events, (std::vector<std::string>{"ran-on-after-stop"}));
  EXPECT_EQ(ticks, 2);  // ran at the start and once in frame 1, before the stop
}

TEST_F(RoutineTest, DeactivatingOrDestroyingTheObjectStopsItsRoutinesForGood) {
  Timeline& t = make();
  int ticks = 0;
  t.startRoutine(t.counter(ticks));
  frames(2);
  t.gameObject().setActive(false);
  frames(3);
  t.gameObject().setActive(true);
  frames(3);
  // One run at the start and one in each of the first two frames; activating the object again does
  // not bring the routine back.
  EXPECT_EQ(ticks, 3);
  Timeline& u = make();
  int other = 0;
  u.startRoutine(u.counter(other));
  engine().destroy(&u.gameObject());
  frames(3);
  EXPECT_EQ(other, 2);  // the destroy waits for the end of that frame
  // The destroyed object's routine is removed, not just left waiting.
  EXPECT_EQ(engine().scheduler().routineCount(), 0u);
}

TEST_F(RoutineTest, DelayedCallsRunByNameOnceOrRepeatedlyAndCancel) {
  Timeline& t = make();
  t.invoke("Tick", 0.5f);
  EXPECT_TRUE(t.isInvoking("Tick"));
  seconds(0.5);
  EXPECT_EQ(t.ticks, 1);
  EXPECT_FALSE(t.isInvoking("Tick"));
  t.invokeRepeating("Tick", 0.f, 0.25f);
  seconds(1.0);
  EXPECT_EQ(t.ticks, 1 + 5);  // at 0.5, 0.75, 1.0, 1.25 and 1.5 s
  t.cancelInvoke("Tick");
  seconds(1.0);
  EXPECT_EQ(t.ticks, 6);
  Time::setTimeScale(0.f);
  t.invoke("Tick", 0.1f);
  seconds(1.0);
  // Delayed calls count scaled time, so none comes due at scale zero.
  EXPECT_EQ(t.ticks, 6);
}

TEST_F(RoutineTest, UnknownDelayedCallIsRefusedWithAWarning) {
  Timeline& t = make();
  t.invoke("Nope", 0.1f);
  // Only Tick is registered as an op, so this name finds nothing to call and nothing is queued.
  EXPECT_FALSE(t.isInvoking("Nope"));
  ASSERT_FALSE(log().lines().empty());
  EXPECT_NE(log().lines().back().text.find("Nope"), std::string::npos);
}

// Starts one routine from inside a frame (its start or its update), waiting as `kind` says.
class SameFrameStarter : public Component {
public:
  enum class From { Start, Update } from = From::Update;
  RoutineWait::Kind kind = RoutineWait::Kind::Frame;
  std::vector<std::string> events;

  void onStart() override {
    if (from == From::Start) startRoutine(waitOnce());
  }
  void onUpdate() override {
    // Without this flag each update would start another routine and add events the test does not
    // expect.
    if (from == From::Update && !startedInUpdate_) {
      startedInUpdate_ = true;
      startRoutine(waitOnce());
    }
  }

private:
  Routine waitOnce() {
    events.push_back("start@" + std::to_string(Time::frameCount()));
    switch (kind) {
      case RoutineWait::Kind::Frame: co_await NextFrame{}; break;
      case RoutineWait::Kind::ScaledSeconds: co_await WaitSeconds{0.f}; break;
      case RoutineWait::Kind::UnscaledSeconds: co_await WaitUnscaledSeconds{0.f}; break;
      // An empty handle has no routine to wait for, so this wait is over as it begins, like the
      // zero seconds above.
      case RoutineWait::Kind::Routine: co_await WaitForRoutine{RoutineHandle{}}; break;
    }
    events.push_back("resume@" + std::to_string(Time::frameCount()));
  }
  bool startedInUpdate_ = false;
};

// A wait that is already over when it begins still waits for the next frame: a routine
// started during a frame's steps is never resumed in that frame's routine pass.
TEST_F(RoutineTest, RoutineStartedDuringAFrameResumesNoEarlierThanTheNext) {
  using Kind = RoutineWait::Kind;
  using From = SameFrameStarter::From;
  for (From from : {From::Start, From::Update}) {
    for (Kind kind : {Kind::Frame, Kind::ScaledSeconds, Kind::UnscaledSeconds, Kind::Routine}) {
      SCOPED_TRACE("from " + std::to_string(int(from)) + ", wait kind " + std::to_string(int(kind)));
      auto* starter = GameObject::create("S")->addComponent<SameFrameStarter>();
      starter->from = from;
      starter->kind = kind;
      // The object is made between frames, so its start and first update both fall in the next
      // one.
      const uint64_t first = Time::frameCount() + 1;
      frames(2);
      EXPECT_EQ(starter->events,
                (std::vector<std::string>{"start@" + std::to_string(first), "resume@" + std::to_string(first + 1)}));
      // Clears this case away before the next combination adds its own object.
      engine().destroy(&starter->gameObject());
      frames(1);
    }
  }
}

class Helper : public Component {
public:
  // Must be set before work is started, as the routine writes through it.
  int* runs = nullptr;
  Routine work() {
    for (;;) {
      ++*runs;
      co_await NextFrame{};
    }
  }
};

TEST_F(RoutineTest, RoutineStartedOnAComponentItIsNoMemberOfIsRefused) {
  Timeline& t = make();
  GameObject& object = t.gameObject();
  int runs = 0;
  Helper& helper = *object.addComponent<Helper>();
  helper.runs = &runs;
  // Calling work only makes the routine; its body waits for startRoutine, so a refused one leaves
  // runs at 0.
  EXPECT_FALSE(t.startRoutine(helper.work()));
  // A lambda has no component behind it, which gives the second kind of refusal.
  EXPECT_FALSE(t.startRoutine([]() -> Routine { co_await NextFrame{}; }()));
  frames(2);
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(engine().scheduler().routineCount(), 0u);
  auto lines = log().lines();
  ASSERT_GE(lines.size(), 2u);
  // The two refusals are the last two lines, in the order they were made.
  EXPECT_EQ(lines[lines.size() - 2].text, "routine not started on Timeline of \"T\": it belongs to Helper of \"T\"");
  EXPECT_EQ(lines.back().text, "routine not started on Timeline of \"T\": it is no member of a component");
}

TEST_F(RoutineTest, RoutineEndsWithItsOwnComponentNotWithTheObjectsOthers) {
  Timeline& t = make();
  GameObject& object = t.gameObject();
  int kept = 0, ended = 0;
  Helper& keeper = *object.addComponent<Helper>();
  keeper.runs = &kept;
  Helper& doomed = *object.addComponent<Helper>();
  doomed.runs = &ended;
  keeper.startRoutine(keeper.work());
  doomed.startRoutine(doomed.work());
  // Destroys the Timeline component, not the object, so the other components stay.
  engine().destroy(&t);
  engine().destroy(&doomed);
  frames(3);
  // One run at the start and one in each of three frames, though two components beside it were
  // destroyed.
  EXPECT_EQ(kept, 4);
  EXPECT_EQ(ended, 2);  // the destroy waits for the end of that frame
}

}  // namespace
}  // namespace sl::testing
