/*
 * Resolves anchors, pivot, position and size into a rectangle within a given parent, and offers
 * two presets that overwrite those fields.
 */
#include "platform/ui/RectTransform.h"
#include "platform/assets/Fields.h"

namespace platform {

void RectTransform::DescribeFields(Fields<RectTransform>& f) {
  f.Field("anchorMin", &RectTransform::anchorMin)
      .Field("anchorMax", &RectTransform::anchorMax)
      .Field("pivot", &RectTransform::pivot)
      .Field("anchoredPosition", &RectTransform::anchoredPosition)
      .Field("sizeDelta", &RectTransform::sizeDelta);
}

Rect RectTransform::RectIn(const Rect& parent) const {
  const Vec2 lo = parent.min + anchorMin * parent.size();
  const Vec2 hi = parent.min + anchorMax * parent.size();
  // For a parent from 0 to 200, anchors 0 and 1, sizeDelta -20 and pivot 0.5, the size is 180, the
  // pivot sits at 100 and the result runs from 10 to 190.
  const Vec2 size = (hi - lo) + sizeDelta;
  const Vec2 pivotAt = lo + (hi - lo) * pivot + anchoredPosition;
  const Vec2 min = pivotAt - size * pivot;
  return {min, min + size};
}

// The pivot is left alone: with no offset or margin it cancels out in RectIn.
void RectTransform::Stretch() {
  anchorMin = Vec2(0.0f);
  anchorMax = Vec2(1.0f);
  anchoredPosition = Vec2(0.0f);
  sizeDelta = Vec2(0.0f);
}

void RectTransform::Place(const Vec2& anchor, const Vec2& position, const Vec2& size, const Vec2& pivotPoint) {
  anchorMin = anchorMax = anchor;
  anchoredPosition = position;
  sizeDelta = size;
  pivot = pivotPoint;
}

}  // namespace platform
