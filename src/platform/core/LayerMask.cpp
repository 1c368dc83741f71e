/*
 * Translates between layer names and their indexes, and builds bit masks from names, using one
 * shared list that SetNames replaces whole.
 */
#include "platform/core/LayerMask.h"

namespace platform {
namespace {
std::vector<std::string>& LayerNames() {
  // Layer 0 is always "Default" until a project file says otherwise.
  static std::vector<std::string> names{"Default"};
  return names;
}
}  // namespace

int LayerMask::NameToLayer(const std::string& name) {
  const auto& names = LayerNames();
  for (size_t i = 0; i < names.size(); ++i) {
    // With duplicate names the lowest index wins.
    if (names[i] == name) return static_cast<int>(i);
  }
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  const auto& names = LayerNames();
  if (layer < 0 || layer >= static_cast<int>(names.size())) return {};
  return names[static_cast<size_t>(layer)];
}

unsigned LayerMask::GetMask(std::initializer_list<std::string> names) {
  unsigned mask = 0;
  for (const std::string& n : names) {
    const int layer = NameToLayer(n);
    // Names at indexes 0 and 3 give 1 | 8 = 9; the -1 of an unknown name must not reach the shift.
    if (layer >= 0) mask |= 1u << layer;
  }
  return mask;
}

void LayerMask::SetNames(std::vector<std::string> names) {
  // Keeps every index below 32, so that the shift in GetMask stays within the mask.
  if (names.size() > kMaxLayers) names.resize(kMaxLayers);
  LayerNames() = std::move(names);
}

const std::vector<std::string>& LayerMask::Names() { return LayerNames(); }

}  // namespace platform
