#pragma once
// The on-screen joystick. It writes the two axes ("Keyboard Left-Right", right positive;
// "Keyboard Up-Down", up positive) and holds the arrow key of each direction pushed past
// `arrowThreshold`, all through the input source "touch", so a thumb on it is the same as the
// arrow keys.
//
// The fixed variant is pressed on its own rectangle and pushes its knob from the rectangle's
// centre. The dynamic variant's object is a large touch zone: the base (with the knob) jumps
// to where the thumb lands and goes back (or hides, with hideWhenIdle) when it lifts. The game
// shows one variant or the other by the saved "Dj" choice: 0 the fixed one, 1 the dynamic one.
//
// Template fields: "dynamic", "radius" (knob travel in canvas units), "deadZone" (0..1 of
// the radius), "arrowThreshold", "hideWhenIdle", "base" and "knob" (paths of the two
// child objects with rect transforms; the knob is a child of the base), "interactable".
#include "platform/assets/CodecFwd.h"
#include "platform/ui/Selectable.h"

namespace platform {

class RectTransform;

class TouchJoystick : public Selectable {
 public:
  static constexpr const char* kSource = "touch";
  static void DescribeFields(Fields<TouchJoystick>& f);

  bool dynamic = false;
  float radius = 110.0f;
  float deadZone = 0.12f;
  float arrowThreshold = 0.5f;
  bool hideWhenIdle = false;
  RectTransform* base = nullptr;
  RectTransform* knob = nullptr;
  // Whether the mouse may drive it, as a desktop stand-in for a thumb; fingers always may.
  bool mouse = true;

  // The stick's position this frame, each axis in -1..1.
  Vec2 value() const { return value_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerDrag(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e, bool over) override;

 private:
  void Follow(const PointerEvent& e);
  void Write(const Vec2& v);
  void Rest();

  int pointer_ = 0;
  bool held_ = false;
  Vec2 centerScreen_{0.0f};  // the stick's centre on screen while pressed
  Vec2 value_{0.0f};
  Vec2 restAnchorMin_{0.5f}, restAnchorMax_{0.5f}, restPosition_{0.0f};
};

}  // namespace platform
