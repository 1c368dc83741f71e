#pragma once
// Pointers and typed text for the whole game: the window's mouse and touch events and the
// tests go through here. A press is decided across the persistent and the active scene (the
// higher canvas sortingOrder wins; at equal order the persistent scene's overlays are on top);
// moves and releases go to whichever scene holds the pointer. Positions are screen pixels,
// y up, origin at the bottom-left.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

class GameObject;
class UiSystem;

class UiEvents {
 public:
  static constexpr int kMouse = -1;

  static bool PointerDown(int pointerId, const Vec2& screen);
  static void PointerMove(int pointerId, const Vec2& screen);
  static void PointerUp(int pointerId, const Vec2& screen);
  static void CancelPointers();

  static void TextInput(const std::string& utf8);
  static void Backspace();
  static void Submit();
  // An input field has the focus (the window turns text input on).
  static bool WantsTextInput();

  // A press and release at one point, as a tap; returns whether a control took the press.
  static bool Click(const Vec2& screen, int pointerId = kMouse);
  // A tap at the centre of an object's rectangle.
  static bool Click(const GameObject* object, int pointerId = kMouse);
  // Centre of an object's rectangle on screen (null when it is on no active canvas).
  static std::optional<Vec2> CenterOf(const GameObject* object);
  // The controls a finger could press now: interactable, not fully faded out, their centre on
  // the screen and not covered there by anything else. Persistent scene first, each scene in
  // drawing order, so the list is the same from run to run.
  static std::vector<GameObject*> Tappable();

 private:
  static std::vector<UiSystem*> Systems();
};

}  // namespace platform
