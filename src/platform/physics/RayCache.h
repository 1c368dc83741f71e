#pragma once
// Answers of ray queries, kept until something on one of a ray's layers changes in the
// world. Fighters probe the ground below them several times a step, for their footing and
// their shadows, and the ground stays put: the same ray against the same objects gives the
// same answer, so it is cast once.
#include <array>
#include <cstddef>

#include "platform/core/Math.h"

namespace platform {

struct ShapeState;

class RayCache {
 public:
  struct Ray {
    Vec3 origin{0.0f};
    Vec3 direction{0.0f};  // of unit length
    float length = 0.0f;
    unsigned layerMask = 0;
  };
  struct Answer {
    ShapeState* shape = nullptr;  // none: the ray hit nothing
    float fraction = 1.0f;
    Vec3 normal{0.0f};  // as the cast gave it, not yet normalized
  };

  // The answer for the ray if nothing on its layers changed since it was cast.
  const Answer* Find(const Ray& ray) const;
  void Store(const Ray& ray, const Answer& answer);
  // Something on these layers (one bit each) moved, changed, came or went.
  void Touch(unsigned layers);
  void TouchAll() { Touch(~0u); }

 private:
  struct Entry {
    Ray ray;
    Answer answer;
    unsigned long long cast = 0;  // the clock's tick when it was cast; 0: empty
  };
  // Rays are the same when their bits are: -0 and 0 may round differently further on.
  static size_t Hash(const Ray& r);
  static bool SameBits(const Ray& a, const Ray& b);
  // A whole fight casts a few dozen distinct rays a step. Each ray has one slot; a ray that
  // lands on a taken slot replaces the one there.
  static constexpr size_t kSlots = 256;

  unsigned long long clock_ = 0;
  unsigned long long touched_[32] = {};
  std::array<Entry, kSlots> slots_{};
};

}  // namespace platform
