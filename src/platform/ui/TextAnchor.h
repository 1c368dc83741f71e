/*
 * Lists the nine anchors row by row, three to a row, with their names in the same order.
 */
#pragma once
// Where a text sits in its rectangle.
#include "platform/assets/CodecFwd.h"

namespace platform {

// Text.cpp derives row and column from these values, so the order matters.
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

}  // namespace platform

template <>
struct platform::EnumNames<platform::TextAnchor> {
  static constexpr const char* names[] = {"UpperLeft",   "UpperCenter", "UpperRight",  "MiddleLeft", "MiddleCenter",
                                          "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight"};
};
