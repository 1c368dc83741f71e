#pragma once
// A track of keyframes sampled by time with linear interpolation (rotations: normalized
// lerp along the shorter arc). Before the first key the first value holds, after the last
// key the last value holds. Keys are sorted by time; two keys at the same time make a step.
#include <algorithm>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

inline float InterpolateKey(float a, float b, float t) { return a + (b - a) * t; }
inline Vec3 InterpolateKey(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }
inline Quat InterpolateKey(const Quat& a, const Quat& b, float t) {
  // Same hemisphere first, so that the blend takes the shorter way round.
  const Quat bb = glm::dot(a, b) < 0.0f ? -b : b;
  return glm::normalize(
      Quat(a.w + (bb.w - a.w) * t, a.x + (bb.x - a.x) * t, a.y + (bb.y - a.y) * t, a.z + (bb.z - a.z) * t));
}

template <class T>
struct KeyTrack {
  std::vector<float> times;
  std::vector<T> values;

  bool empty() const { return times.empty(); }
  size_t size() const { return times.size(); }
  void Add(float time, const T& value) {
    times.push_back(time);
    values.push_back(value);
  }

  T Sample(float t) const {
    if (t <= times.front()) return values.front();
    if (t >= times.back()) return values.back();
    const size_t i = static_cast<size_t>(std::upper_bound(times.begin(), times.end(), t) - times.begin());
    const float span = times[i] - times[i - 1];
    return InterpolateKey(values[i - 1], values[i], (t - times[i - 1]) / span);
  }
};

}  // namespace platform
