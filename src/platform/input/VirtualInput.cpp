/*
 * Combines what several holders do to the same named button or axis. Buttons keep one ButtonState
 * per name, while axes keep one value per holder and are summed only when read. Reading looks
 * names up without adding entries.
 */
#include "platform/input/VirtualInput.h"

#include <algorithm>

namespace sl {

void VirtualInput::setAxis(const std::string& axis, InputHolder holder, float value) {
  auto& values = axes_[axis];
  auto it = std::find_if(values.begin(), values.end(), [&](auto& v) { return v.first == holder; });
  // Erasing on zero leaves only live contributions in the list, at most one per holder.
  if (value == 0.f) {
    if (it != values.end()) values.erase(it);
  } else if (it != values.end()) {
    it->second = value;
  } else {
    values.emplace_back(holder, value);
  }
}

void VirtualInput::releaseAll() {
  for (auto& [name, state] : buttons_) state.releaseAll();
  axes_.clear();
}

void VirtualInput::commit() {
  for (auto& [name, state] : buttons_) state.commit();
}

const ButtonState* VirtualInput::find(const std::string& name) const {
  auto it = buttons_.find(name);
  return it == buttons_.end() ? nullptr : &it->second;
}

bool VirtualInput::button(const std::string& name) const {
  const ButtonState* b = find(name);
  return b && b->held();
}

bool VirtualInput::buttonDown(const std::string& name) const {
  const ButtonState* b = find(name);
  return b && b->down();
}

bool VirtualInput::anyButtonDown() const {
  return std::any_of(buttons_.begin(), buttons_.end(), [](const auto& entry) { return entry.second.down(); });
}

bool VirtualInput::buttonUp(const std::string& name) const {
  const ButtonState* b = find(name);
  return b && b->up();
}

float VirtualInput::axis(const std::string& name) const {
  // The mirrored value is added even when holders set the axis, and the sum is not clamped: a
  // mirror of 1 and a holder's 1 read as 2.
  float sum = mirror_ ? mirror_(name) : 0.f;
  auto it = axes_.find(name);
  if (it != axes_.end())
    for (auto& [holder, value] : it->second) sum += value;
  return sum;
}

}  // namespace sl
