#pragma once
// The light of a scene: one directional key light, ambient, a rim light, depth fog and the
// sky gradient behind everything. The street layout carries one; scenes without a backdrop
// get these defaults (dusk).
#include "platform/assets/CodecFwd.h"
#include "platform/core/Color.h"
#include "platform/core/Math.h"

namespace platform {

struct SceneLighting {
  Vec3 lightDirection{-0.45f, -0.8f, 0.4f};  // the way the light travels
  Color lightColor{1.0f, 0.88f, 0.74f, 1.0f};
  Color ambient{0.36f, 0.33f, 0.48f, 1.0f};
  Color rim{1.0f, 0.62f, 0.38f, 1.0f};
  Color skyTop{0.12f, 0.1f, 0.26f, 1.0f};
  Color skyHorizon{0.96f, 0.55f, 0.32f, 1.0f};
  Color fogColor{0.5f, 0.36f, 0.45f, 1.0f};
  float fogStart = 20.0f;
  float fogEnd = 80.0f;

  static void DescribeFields(Fields<SceneLighting>& f);
};

}  // namespace platform
