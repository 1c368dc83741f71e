#pragma once
// The input layer: named axes and key states. Every source (keyboard, gamepad, touch
// controls, scripted input, tests) writes raw state into it through a named source; once
// per frame the engine latches it, so that "went down" and "went up" last exactly one frame.
// A key is held while any source holds it; an axis is the sum of its sources, clamped to [-1, 1].
#include <array>
#include <map>
#include <string>

#include "platform/input/KeyCode.h"

namespace platform {

class Input {
 public:
  static constexpr const char* kVertical = "Keyboard Up-Down";
  static constexpr const char* kHorizontal = "Keyboard Left-Right";

  // Raw writes, by source ("keyboard", "touch", "script", "bot", ...).
  void SetKey(const std::string& source, KeyCode key, bool held);
  void SetAxis(const std::string& source, const std::string& axis, float value);
  // A source used without a key or an axis (a finger on a panel's button).
  void NoteSource(const std::string& source) { lastSource_ = source; }
  // Releases everything a source holds (a gamepad unplugged, a touch cancelled).
  void ClearSource(const std::string& source);

  // Called by the engine at the start of a frame.
  void Latch();

  // Latched state of this frame.
  bool Key(KeyCode key) const { return held_[Index(key)]; }
  bool KeyDown(KeyCode key) const { return held_[Index(key)] && !previous_[Index(key)]; }
  bool KeyUp(KeyCode key) const { return !held_[Index(key)] && previous_[Index(key)]; }
  float Axis(const std::string& axis) const;
  // The source that last pressed a key or pushed an axis past half way ("" before any), so
  // that prompts can name the controls the player is using.
  const std::string& lastSource() const { return lastSource_; }

  // Which kind of control the player used last: fingers on the screen (a scripted tap is one
  // too), or keys and buttons (keyboard, gamepad, an input script's keys). The on-screen
  // controls follow it; `touchScreen` is set by the window when the device has one.
  enum class Device { None, Touch, Keys };
  void NoteTouch() { lastDevice_ = Device::Touch; }
  void NoteKeys() { lastDevice_ = Device::Keys; }
  Device lastDevice() const { return lastDevice_; }
  bool touchScreen = false;

  // Facade over the current engine's input.
  static float GetAxis(const std::string& axis);
  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);

 private:
  static size_t Index(KeyCode key) { return static_cast<size_t>(key); }
  static constexpr size_t kKeys = static_cast<size_t>(KeyCode::Count);
  std::map<std::string, std::array<bool, kKeys>> rawKeys_;
  std::map<std::string, std::map<std::string, float>> rawAxes_;
  std::array<bool, kKeys> pressed_{};
  std::array<bool, kKeys> held_{};
  std::array<bool, kKeys> previous_{};
  std::map<std::string, float> axes_;
  std::string lastSource_;
  Device lastDevice_ = Device::None;
};

}  // namespace platform
