#pragma once
// An on-screen fight button: holds its key in the input layer (source "touch") while a finger
// or the mouse presses it, so the game sees the same key-down, held and key-up as from a
// keyboard. Several fingers can press several buttons at once.
//
// Template fields: "key" ("Z", "X", "C", "V", "P", "Space", "Escape", "Left", "Right", "Up",
// "Down"), "interactable".
#include "platform/assets/CodecFwd.h"
#include "platform/input/KeyCode.h"
#include "platform/ui/Selectable.h"

namespace platform {

class TouchButton : public Selectable {
 public:
  static constexpr const char* kSource = "touch";
  static void DescribeFields(Fields<TouchButton>& f);

  KeyCode key = KeyCode::Z;
  // Whether the mouse may press it, as a desktop stand-in for a finger; fingers always may.
  bool mouse = true;

  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e, bool over) override;
  void OnDisable() override;

 private:
  void Write(bool held);
};

}  // namespace platform
