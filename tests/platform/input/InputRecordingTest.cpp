/*
 * Checks that device changes recorded from one InputService and applied to a second leave both
 * reading the same. play feeds a fixed series of changes, and readings flattens what a frame can
 * see into one vector, so that two services, or one service at two moments, compare with a single
 * equality. The tests call beforeUpdate themselves after feeding changes and before reading.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/input/InputService.h"
#include "testing/EngineFixture.h"

namespace sl::testing {
namespace {

class InputRecordingTest : public EngineTest {
protected:
  // What a frame of play reads: keys, buttons, axes, the pointer, fingers, focus.
  static std::vector<float> readings(const InputService& input) {
    std::vector<float> out{float(input.key(SDL_SCANCODE_W)),
                           float(input.keyDown(SDL_SCANCODE_W)),
                           float(input.mouseButton(1)),
                           input.axisRaw("Mouse X"),
                           input.axisRaw("Mouse Y"),
                           input.axisRaw("Mouse Scroll Wheel"),
                           input.pointer().x,
                           input.pointer().y,
                           float(input.focusLost()),
                           float(input.virtualInput().button("Zoom")),
                           float(input.touches().size()),
                           float(input.screenSize().x)};
    // The finger count is already in the list, and each finger adds its id, x and whether it just
    // landed.
    for (const Touch& t : input.touches()) out.insert(out.end(), {float(t.id), t.position.x, float(t.began)});
    return out;
  }
  // Every kind of device change, as a window's events deliver them.
  static void play(InputService& input) {
    input.setScreenSize({800, 600});
    input.setKey(SDL_SCANCODE_W, true);
    input.setPointer({100, 200});
    input.setMouseButton(1, true);
    input.moveMouse({3, -1});
    input.moveMouse({2, 4});
    input.scroll(-1.5f);
    input.touch(77, {10, 20}, TouchChange::Down);
  }
};

TEST_F(InputRecordingTest, RecordedChangesAppliedToAnotherServiceReadTheSame) {
  InputService& live = engine().service<InputService>();
  std::vector<InputEvent> recorded;
  live.setRecorder([&](const InputEvent& e) { recorded.push_back(e); });
  play(live);
  live.beforeUpdate(engine());

  InputService replayed(engine());
  // Events go in as they were recorded: the order of changes is part of what a replay must keep.
  for (const InputEvent& e : recorded) replayed.apply(e);
  replayed.beforeUpdate(engine());
  EXPECT_EQ(readings(replayed), readings(live));
  // One event for each call in play; the two mouse moves stay two events and are not merged.
  EXPECT_EQ(recorded.size(), 8u);

  live.loseFocus();
  // This event is built by hand, so the check is that applying FocusLost does the same as calling
  // loseFocus.
  replayed.apply(recorded.emplace_back(InputEvent{.kind = InputEvent::Kind::FocusLost}));
  live.beforeUpdate(engine());
  replayed.beforeUpdate(engine());
  EXPECT_EQ(readings(replayed), readings(live));
}

TEST_F(InputRecordingTest, WithLiveInputShutDevicesChangeNothingAndRecordNothing) {
  InputService& input = engine().service<InputService>();
  int recorded = 0;
  input.setRecorder([&](const InputEvent&) { ++recorded; });
  input.beforeUpdate(engine());
  // The baseline is read after an update, as the later reading is, so both describe a finished
  // frame.
  const std::vector<float> before = readings(input);
  input.setLiveInput(false);
  play(input);
  input.beforeUpdate(engine());
  EXPECT_EQ(readings(input), before);
  EXPECT_EQ(recorded, 0);
  // apply goes around the shut live input, which blocks the device setters but not a replay.
  input.apply({.kind = InputEvent::Kind::Keyboard, .code = SDL_SCANCODE_W, .down = true});
  input.beforeUpdate(engine());
  EXPECT_TRUE(input.keyDown(SDL_SCANCODE_W)) << "a replay's own changes still arrive";
}

}  // namespace
}  // namespace sl::testing
