/*
 * Sources write raw state at any time, and Latch merges it into the state that Key, KeyDown, KeyUp
 * and Axis read, so answers stay the same between two latches.
 */
#include "platform/input/Input.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace platform {

void Input::SetKey(const std::string& source, KeyCode key, bool held) {
  auto& keys = rawKeys_[source];
  keys[Index(key)] = held;
  // A press released before the next latch still counts as one frame held.
  if (held) {
    pressed_[Index(key)] = true;
    lastSource_ = source;
  }
}

void Input::SetAxis(const std::string& source, const std::string& axis, float value) {
  rawAxes_[source][axis] = value;
  if (value > 0.5f || value < -0.5f) lastSource_ = source;
}

// A press made since the last latch stays in pressed_ and still counts for one frame.
void Input::ClearSource(const std::string& source) {
  rawKeys_.erase(source);
  rawAxes_.erase(source);
}

void Input::Latch() {
  // Must come before held_ is rebuilt, since KeyDown and KeyUp compare the two.
  previous_ = held_;
  held_.fill(false);
  for (const auto& [source, keys] : rawKeys_) {
    for (size_t i = 0; i < kKeys; ++i) held_[i] = held_[i] || keys[i];
  }
  for (size_t i = 0; i < kKeys; ++i) held_[i] = held_[i] || pressed_[i];
  pressed_.fill(false);
  axes_.clear();
  for (const auto& [source, axes] : rawAxes_) {
    for (const auto& [name, value] : axes) axes_[name] += value;
  }
  // Clamped after summing, so 1 and 0.8 give 1, while 1 and -1 cancel to 0.
  for (auto& [name, value] : axes_) value = std::clamp(value, -1.0f, 1.0f);
}

float Input::Axis(const std::string& axis) const {
  auto it = axes_.find(axis);
  return it == axes_.end() ? 0.0f : it->second;
}

float Input::GetAxis(const std::string& axis) { return Engine::Current().input().Axis(axis); }
bool Input::GetKey(KeyCode key) { return Engine::Current().input().Key(key); }
bool Input::GetKeyDown(KeyCode key) { return Engine::Current().input().KeyDown(key); }
bool Input::GetKeyUp(KeyCode key) { return Engine::Current().input().KeyUp(key); }

}  // namespace platform
