#pragma once
// A check of the templates' images for check-assets: a rounded sprite (one with a slicing
// border) drawn "Simple" on a rectangle far from square shows its round ends as long
// ellipses, a fault that only shows on screen, so it is refused with the data.
#include <vector>

#include "platform/assets/AssetError.h"

namespace platform {

class Resources;

class ImageChecks {
 public:
  static void Check(Resources& resources, std::vector<AssetError>& errors);
};

}  // namespace platform
