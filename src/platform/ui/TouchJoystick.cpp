/*
 * Turns one pointer's drag into stick axes and arrow keys. A press claims the pointer and fixes
 * the stick's centre, Follow converts each later position into a value, and Write sends it to the
 * input layer; release or disabling sends zero. Awake must record the base's layout before Rest
 * first runs, because Rest puts a dynamic base back to it.
 */
#include "platform/ui/TouchJoystick.h"
#include "platform/assets/Fields.h"
#include "platform/ui/UiEvents.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace platform {

void TouchJoystick::DescribeFields(Fields<TouchJoystick>& f) {
  f.Field("dynamic", &TouchJoystick::dynamic)
      .Field("radius", &TouchJoystick::radius)
      .Field("deadZone", &TouchJoystick::deadZone)
      .Field("arrowThreshold", &TouchJoystick::arrowThreshold)
      .Field("hideWhenIdle", &TouchJoystick::hideWhenIdle)
      .Field("base", &TouchJoystick::base)
      .Field("knob", &TouchJoystick::knob)
      .Field("interactable", &TouchJoystick::interactable);
}

void TouchJoystick::Awake() {
  if (!base) return;
  restAnchorMin_ = base->anchorMin;
  restAnchorMax_ = base->anchorMax;
  restPosition_ = base->anchoredPosition;
}

void TouchJoystick::OnEnable() { Rest(); }

// Lets go only if pressed, so nothing stays held in the input layer. The base and knob are put
// back by Rest at the next OnEnable.
void TouchJoystick::OnDisable() {
  if (held_) Write(Vec2(0.0f));
  held_ = false;
  Selectable::OnDisable();
}

void TouchJoystick::OnPointerDown(const PointerEvent& e) {
  if (held_) return;  // one thumb drives it; other fingers are ignored
  if (!mouse && e.pointerId == UiEvents::kMouse) return;
  held_ = true;
  pointer_ = e.pointerId;
  UiSystem& ui = scene()->System<UiSystem>();
  if (dynamic && base) {
    // The base's pivot lands under the thumb.
    base->anchorMin = base->anchorMax = Vec2(0.0f);
    // With both anchors at 0 the position counts from the touch zone's lower-left corner, hence
    // the subtraction.
    base->anchoredPosition = e.canvasPosition() - e.target.rect.min;
    base->gameObject()->SetActive(true);
    // The press point is the centre, so the Follow below starts at zero; a fixed stick can deflect
    // on the press itself.
    centerScreen_ = e.screenPosition;
  } else if (auto node = base ? ui.NodeOf(base->gameObject()) : std::nullopt) {
    centerScreen_ = node->screenRect().center();
  } else {
    centerScreen_ = e.target.screenRect().center();
  }
  Follow(e);
}

void TouchJoystick::OnPointerDrag(const PointerEvent& e) {
  if (held_ && e.pointerId == pointer_) Follow(e);
}

void TouchJoystick::OnPointerUp(const PointerEvent& e, bool) {
  if (!held_ || e.pointerId != pointer_) return;
  held_ = false;
  Write(Vec2(0.0f));
  Rest();
}

void TouchJoystick::Follow(const PointerEvent& e) {
  // The radius in screen pixels; the floor avoids dividing by zero.
  const float pixels = std::max(1e-3f, radius * e.target.pixelsPerUnit());
  Vec2 d = (e.screenPosition - centerScreen_) / pixels;
  const float len = glm::length(d);
  if (len > 1.0f) d /= len;
  if (knob) knob->anchoredPosition = d * radius;
  // Outside the dead zone the value grows from 0 at its edge to 1 at the rim.
  Vec2 v(0.0f);
  const float l = std::min(len, 1.0f);
  // With deadZone 0.12, a push of 0.56 gives 0.44 / 0.88 = 0.5. A deadZone of 1 never gets here,
  // as l stops at 1, so the divisor is not 0.
  if (l > deadZone && l > 0.0f) v = d / l * ((l - deadZone) / (1.0f - deadZone));
  value_ = v;
  Write(v);
}

void TouchJoystick::Write(const Vec2& v) {
  Input& in = scene()->engine().input();
  in.SetAxis(kSource, Input::kHorizontal, v.x);
  in.SetAxis(kSource, Input::kVertical, v.y);
  // Every call sets all four keys, so turning back releases the old direction. A full diagonal
  // gives about 0.71 on each axis, which holds two arrows at the default threshold of 0.5.
  in.SetKey(kSource, KeyCode::RightArrow, v.x > arrowThreshold);
  in.SetKey(kSource, KeyCode::LeftArrow, v.x < -arrowThreshold);
  in.SetKey(kSource, KeyCode::UpArrow, v.y > arrowThreshold);
  in.SetKey(kSource, KeyCode::DownArrow, v.y < -arrowThreshold);
  value_ = v;
}

void TouchJoystick::Rest() {
  if (knob) knob->anchoredPosition = Vec2(0.0f);
  // A fixed base never moved, so only the knob needs centring; hideWhenIdle therefore acts on the
  // dynamic stick alone.
  if (!dynamic || !base) return;
  base->anchorMin = restAnchorMin_;
  base->anchorMax = restAnchorMax_;
  base->anchoredPosition = restPosition_;
  if (hideWhenIdle) base->gameObject()->SetActive(false);
}

}  // namespace platform
