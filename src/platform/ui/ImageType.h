#pragma once
// How an Image covers its rectangle: "Simple" stretches the sprite, "Sliced" keeps a sliced
// sprite's corners, "Filled" shows only the part given by the fill amount.
// Fill methods: "Horizontal" (origin 0 = from the left, 1 = from the right), "Vertical"
// (0 = from the bottom, 1 = from the top), "Radial360" (a sweep around the centre starting at
// origin 0 = bottom, 1 = right, 2 = top, 3 = left; clockwise unless fillClockwise is off).
#include "platform/assets/CodecFwd.h"

namespace platform {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

}  // namespace platform

template <>
struct platform::EnumNames<platform::ImageType> {
  static constexpr const char* names[] = {"Simple", "Sliced", "Filled"};
};
template <>
struct platform::EnumNames<platform::FillMethod> {
  static constexpr const char* names[] = {"Horizontal", "Vertical", "Radial360"};
};
