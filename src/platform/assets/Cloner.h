#pragma once
// Copying decoded designer values from a prototype into a new instance, without the JSON:
// Cloner<T>::Copy(from, to, map). Values that hold no reference to a template object are
// assigned whole; references are pointed into the copy through the CloneMap; vectors, arrays
// and records that hold references are copied element by element and field by field.
// A record's fields are all a decode ever writes, so a copy of them equals a fresh decode.
#include <array>
#include <type_traits>
#include <vector>

#include "platform/assets/CloneMap.h"
#include "platform/assets/CodecFwd.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace platform {

template <class T>
const Fields<T>& FieldsOf();

template <class T, class Enable = void>
struct Cloner {
  static bool HasRefs() { return false; }
  static void Copy(const T& from, T& to, const CloneMap&) { to = from; }
};

template <class T>
struct Cloner<T*, std::enable_if_t<std::is_same_v<T, GameObject> || std::is_same_v<T, Transform> ||
                                   std::is_base_of_v<Component, T>>> {
  static bool HasRefs() { return true; }
  static void Copy(T* const& from, T*& to, const CloneMap& map) {
    if constexpr (std::is_same_v<T, GameObject> || std::is_same_v<T, Transform>) {
      to = map.Map(from);
    } else {
      to = static_cast<T*>(map.Map(static_cast<const Component*>(from)));
    }
  }
};

template <class T>
struct Cloner<std::vector<T>> {
  static bool HasRefs() { return Cloner<T>::HasRefs(); }
  static void Copy(const std::vector<T>& from, std::vector<T>& to, const CloneMap& map) {
    if (!HasRefs()) {
      to = from;
      return;
    }
    to.clear();
    to.resize(from.size());
    for (size_t i = 0; i < from.size(); ++i) Cloner<T>::Copy(from[i], to[i], map);
  }
};

template <class T, size_t N>
struct Cloner<std::array<T, N>> {
  static bool HasRefs() { return Cloner<T>::HasRefs(); }
  static void Copy(const std::array<T, N>& from, std::array<T, N>& to, const CloneMap& map) {
    for (size_t i = 0; i < N; ++i) Cloner<T>::Copy(from[i], to[i], map);
  }
};

template <class T>
concept DescribableRecord = requires(Fields<T>& f) {
  T::DescribeFields(f);
};

template <class T>
struct Cloner<T, std::enable_if_t<DescribableRecord<T> && !std::is_base_of_v<Component, T>>> {
  static bool HasRefs();
  static void Copy(const T& from, T& to, const CloneMap& map);
};

}  // namespace platform
