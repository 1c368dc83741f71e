#pragma once
// Which layers collide: the project's matrix from assets/physics.json, changed at run time
// by Physics::IgnoreLayerCollision. Worlds compare version() to notice changes.
#include <array>

#include "platform/core/LayerMask.h"

namespace platform {

class LayerCollisionMatrix {
 public:
  // Every layer collides with every layer.
  static void Reset();
  static void Ignore(int a, int b, bool ignore);
  static bool Ignored(int a, int b);
  // The layers a collider on `layer` collides with, as a bit mask.
  static unsigned MaskFor(int layer);
  static unsigned long long version();

 private:
  struct State {
    std::array<unsigned, LayerMask::kMaxLayers> collides;
    unsigned long long version = 0;
    State() { collides.fill(0xFFFFFFFFu); }
  };
  static State& state();
};

}  // namespace platform
