/*
 * Forwards static reads of buttons and axes to the virtual input layer of the current engine's
 * InputService.
 */
#include "platform/input/TouchInput.h"

#include "platform/engine/Engine.h"
#include "platform/input/InputService.h"

namespace sl {
namespace {

// Looked up on each call, so no reference outlives the engine it came from.
const VirtualInput& layer() { return Engine::current().service<InputService>().virtualInput(); }

}  // namespace

bool TouchInput::button(const std::string& name) { return layer().button(name); }
bool TouchInput::buttonDown(const std::string& name) { return layer().buttonDown(name); }
bool TouchInput::buttonUp(const std::string& name) { return layer().buttonUp(name); }
float TouchInput::axis(const std::string& name) { return layer().axis(name); }

}  // namespace sl
