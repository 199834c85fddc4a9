/*
 * Forwards static calls to the InputService of the current engine and keeps no state of its own,
 * so game code needs no engine reference, but an engine must be current when it calls.
 */
#include "platform/input/Input.h"

#include "platform/engine/Engine.h"
#include "platform/input/InputService.h"

namespace sl {
namespace {

// Looked up on each call and not cached, so a change of current engine takes effect at the next
// read.
InputService& input() { return Engine::current().service<InputService>(); }

}  // namespace

bool Input::key(Key key) { return input().key(key); }
bool Input::keyDown(Key key) { return input().keyDown(key); }
bool Input::keyUp(Key key) { return input().keyUp(key); }
bool Input::mouseButton(int button) { return input().mouseButton(button); }
bool Input::mouseButtonDown(int button) { return input().mouseButtonDown(button); }
bool Input::mouseButtonUp(int button) { return input().mouseButtonUp(button); }
bool Input::mouseButtonOnUi(int button) { return input().mouseButtonOnUi(button); }
float Input::axisRaw(const std::string& name) { return input().axisRaw(name); }
glm::vec2 Input::mousePosition() { return input().pointer(); }
bool Input::anyPressDown() { return input().anyPressDown(); }
GameObject* Input::pointerPressedOn() { return input().pointerPressedOn(); }
bool Input::touchInUse() { return input().touchInUse(); }

}  // namespace sl
