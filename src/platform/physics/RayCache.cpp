/*
 * Keeps ray answers in hashed slots, dated by a counter. Store and Touch both advance it, so a
 * store and a touch never share a tick. Find compares ticks: a layer touched after the answer was
 * stored makes it stale, and nothing has to be cleared.
 */
#include "platform/physics/RayCache.h"

#include <bit>
#include <cstring>

namespace platform {
namespace {

size_t Mix(size_t h, float v) {
  unsigned bits = 0;
  std::memcpy(&bits, &v, sizeof bits);
  return (h ^ bits) * 0x100000001b3ull;
}

}  // namespace

static_assert(sizeof(RayCache::Ray) == 8 * sizeof(float), "rays are compared as bytes, without padding");

bool RayCache::SameBits(const Ray& a, const Ray& b) { return std::memcmp(&a, &b, sizeof(Ray)) == 0; }

size_t RayCache::Hash(const Ray& r) {
  size_t h = 0xcbf29ce484222325ull ^ r.layerMask;
  for (int i = 0; i < 3; ++i) h = Mix(Mix(h, r.origin[i]), r.direction[i]);
  h = Mix(h, r.length);
  return (h ^ (h >> 29)) % kSlots;
}

const RayCache::Answer* RayCache::Find(const Ray& ray) const {
  const Entry& e = slots_[Hash(ray)];
  if (e.cast == 0 || !SameBits(e.ray, ray)) return nullptr;
  // Each pass drops the lowest set bit: mask 0b1010 checks layers 1 and 3, then stops.
  for (unsigned bits = ray.layerMask; bits != 0; bits &= bits - 1) {
    if (touched_[std::countr_zero(bits)] > e.cast) return nullptr;
  }
  return &e.answer;
}

void RayCache::Store(const Ray& ray, const Answer& answer) { slots_[Hash(ray)] = Entry{ray, answer, ++clock_}; }

void RayCache::Touch(unsigned layers) {
  ++clock_;
  for (unsigned bits = layers; bits != 0; bits &= bits - 1) touched_[std::countr_zero(bits)] = clock_;
}

}  // namespace platform
