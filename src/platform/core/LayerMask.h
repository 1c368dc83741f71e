#pragma once
// Named layers (up to 32). The names come from assets/physics.json at start-up.
#include <initializer_list>
#include <string>
#include <vector>

namespace platform {

class LayerMask {
 public:
  static constexpr int kMaxLayers = 32;
  // Index of a named layer, or -1.
  static int NameToLayer(const std::string& name);
  static std::string LayerToName(int layer);
  // Bit mask of the named layers; unknown names add nothing.
  static unsigned GetMask(std::initializer_list<std::string> names);
  static void SetNames(std::vector<std::string> names);
  static const std::vector<std::string>& Names();
};

}  // namespace platform
