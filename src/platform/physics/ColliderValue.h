#pragma once
// A designer value of a collider (its centre, size, radius, height, axis, trigger flag). It
// reads as the value it holds and is only ever replaced whole; a replacement by another value
// is counted, so that queries compare colliders with their built shapes only after one of
// them changed instead of at every query.
#include "platform/assets/CodecFwd.h"

namespace platform {

namespace collider_values {
// Rises with every change of any collider's designer value.
inline unsigned long long changes = 0;
}  // namespace collider_values

template <class T>
class ColliderValue {
 public:
  ColliderValue() = default;
  ColliderValue(const T& value) : value_(value) {}  // implicit: reads as a T
  ColliderValue(const ColliderValue& other) = default;
  ColliderValue& operator=(const ColliderValue& other) { return *this = other.value_; }
  ColliderValue& operator=(const T& value) {
    if (!(value == value_)) {
      value_ = value;
      ++collider_values::changes;
    }
    return *this;
  }
  operator const T&() const { return value_; }
  const T& get() const { return value_; }

  friend bool operator==(const ColliderValue& a, const T& b) { return a.value_ == b; }
  friend bool operator==(const ColliderValue& a, const ColliderValue& b) { return a.value_ == b.value_; }

 private:
  T value_{};
};

template <class T>
void Decode(const Json& j, T& out, DecodeContext& ctx);

template <class T>
struct Codec<ColliderValue<T>> {
  static void Decode(const Json& j, ColliderValue<T>& out, DecodeContext& ctx) {
    T value = out.get();
    platform::Decode(j, value, ctx);
    out = value;
  }
};

}  // namespace platform
