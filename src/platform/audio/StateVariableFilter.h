#pragma once
// A state-variable filter (the trapezoidal, "zero-delay feedback" form): stable while its
// cutoff moves every few samples, which swept whooshes and filter plucks need. The band-pass
// output is normalised to unit gain at the centre.
#include "platform/audio/SynthEnums.h"

namespace platform {

class StateVariableFilter {
 public:
  void Set(float cutoff, float q, float sampleRate);
  float Process(float x, FilterType type);

 private:
  float a1_ = 1.0f, a2_ = 0.0f, a3_ = 0.0f, k_ = 1.414f;
  float ic1_ = 0.0f, ic2_ = 0.0f;
};

}  // namespace platform
