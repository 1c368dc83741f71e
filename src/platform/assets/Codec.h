/*
 * Chooses a decoder by type at compile time, and nested values decode by one Codec calling
 * another: a vector of records goes from the vector Codec to the record Codec, then to the Codec
 * of each field present. The context passed along holds the path for errors and gathers references
 * to be resolved later. Fields.h and ObjectRef.h are included only after the declarations here,
 * because their templates build on them.
 */
#pragma once
// Decoding designer values from JSON. Codec<T>::Decode(json, T&, ctx) exists for the basic
// types, vectors and arrays of decodable types, enumerations with EnumNames, records with a
// static DescribeFields, object references and template references. Other modules add
// specializations for their own asset types (clips, sounds).
#include <array>
#include <concepts>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/assets/CodecFwd.h"
#include "platform/assets/DecodeContext.h"
#include "platform/core/Color.h"
#include "platform/core/Math.h"

namespace platform {

template <class T>
const Fields<T>& FieldsOf();

// The check needs Fields<T> only as a reference, so it works while that template is merely
// declared.
template <class T>
concept Describable = requires(Fields<T>& f) {
  T::DescribeFields(f);
};

template <class T>
concept NamedEnum = std::is_enum_v<T> && requires {
  EnumNames<T>::names;
};

// Deduces T from `out`, which spares callers from naming the Codec.
template <class T>
void Decode(const Json& j, T& out, DecodeContext& ctx) {
  Codec<T>::Decode(j, out, ctx);
}

const char* JsonTypeName(const Json& j);

template <>
struct Codec<bool> {
  static void Decode(const Json& j, bool& out, DecodeContext& ctx);
};
template <>
struct Codec<int> {
  static void Decode(const Json& j, int& out, DecodeContext& ctx);
};
template <>
struct Codec<float> {
  static void Decode(const Json& j, float& out, DecodeContext& ctx);
};
template <>
struct Codec<double> {
  static void Decode(const Json& j, double& out, DecodeContext& ctx);
};
template <>
struct Codec<std::string> {
  static void Decode(const Json& j, std::string& out, DecodeContext& ctx);
};
template <>
struct Codec<Vec2> {
  static void Decode(const Json& j, Vec2& out, DecodeContext& ctx);
};
template <>
struct Codec<Vec3> {
  static void Decode(const Json& j, Vec3& out, DecodeContext& ctx);
};
// A rotation is written as Euler angles in degrees, [x, y, z].
template <>
struct Codec<Quat> {
  static void Decode(const Json& j, Quat& out, DecodeContext& ctx);
};
// "#rrggbb", "#rrggbbaa" or [r, g, b] / [r, g, b, a] in 0..1.
template <>
struct Codec<Color> {
  static void Decode(const Json& j, Color& out, DecodeContext& ctx);
};

template <class T>
struct Codec<std::vector<T>> {
  static void Decode(const Json& j, std::vector<T>& out, DecodeContext& ctx) {
    if (!j.is_array()) ctx.Fail(std::string("an array, found ") + JsonTypeName(j));
    out.clear();
    // The full size is set before any element is decoded, because an object reference keeps the
    // address of its slot until the fixups run. Growing the vector element by element would move
    // the slots and leave those addresses dangling.
    out.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      PathScope scope(ctx, i);
      // The platform:: prefix is needed: a plain Decode would find this struct's own static member
      // instead of the free function.
      platform::Decode(j[i], out[i], ctx);
    }
  }
};

template <class T, size_t N>
struct Codec<std::array<T, N>> {
  static void Decode(const Json& j, std::array<T, N>& out, DecodeContext& ctx) {
    if (!j.is_array() || j.size() != N) ctx.Fail("an array of " + std::to_string(N) + " values");
    for (size_t i = 0; i < N; ++i) {
      PathScope scope(ctx, i);
      platform::Decode(j[i], out[i], ctx);
    }
  }
};

template <class E>
struct Codec<E, std::enable_if_t<NamedEnum<E>>> {
  // Takes a name or its index: with names "Idle" and "Walk", both "Walk" and 1 give value 1.
  // Enumerators must therefore count up from 0 without gaps, in the order of the names. A miss in
  // either form ends in Fail with the whole list.
  static void Decode(const Json& j, E& out, DecodeContext& ctx) {
    const auto& names = EnumNames<E>::names;
    if (j.is_string()) {
      for (size_t i = 0; i < std::size(names); ++i) {
        if (j.get<std::string>() == names[i]) {
          out = static_cast<E>(i);
          return;
        }
      }
    } else if (j.is_number_integer()) {
      const auto v = j.get<long long>();
      if (v >= 0 && v < static_cast<long long>(std::size(names))) {
        out = static_cast<E>(v);
        return;
      }
    }
    std::string expected = "one of";
    for (size_t i = 0; i < std::size(names); ++i) expected += std::string(i ? ", " : " ") + "\"" + names[i] + "\"";
    ctx.Fail(expected);
  }
};

template <class T>
struct Codec<T, std::enable_if_t<Describable<T>>> {
  static void Decode(const Json& j, T& out, DecodeContext& ctx);
};

}  // namespace platform

#include "platform/assets/Fields.h"
#include "platform/assets/ObjectRef.h"

namespace platform {
// Defined below the includes because it calls a member of Fields<T>, whose definition comes from
// Fields.h.
template <class T>
void Codec<T, std::enable_if_t<Describable<T>>>::Decode(const Json& j, T& out, DecodeContext& ctx) {
  FieldsOf<T>().DecodeInto(j, out, ctx);
}
}  // namespace platform
