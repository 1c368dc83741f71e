/*
 * Decodes JSON into the basic types, small vectors, rotations and colours. A decoder tests the
 * JSON type first and reports a mismatch through ctx.Fail, which throws, so the conversion after a
 * test runs only on a value of the right kind. Array forms push the index of an element onto the
 * context path, so that an error names the exact element.
 */
#include "platform/assets/Codec.h"
#include <nlohmann/json.hpp>
#include "platform/assets/Fields.h"

#include <cmath>

namespace platform {

const char* JsonTypeName(const Json& j) {
  switch (j.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::boolean:
      return "a boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
      return "an integer";
    case Json::value_t::number_float:
      return "a number";
    case Json::value_t::string:
      return "a string";
    case Json::value_t::array:
      return "an array";
    case Json::value_t::object:
      return "an object";
    default:
      return "something else";
  }
}

void Codec<bool>::Decode(const Json& j, bool& out, DecodeContext& ctx) {
  if (!j.is_boolean()) ctx.Fail(std::string("true or false, found ") + JsonTypeName(j));
  out = j.get<bool>();
}

void Codec<int>::Decode(const Json& j, int& out, DecodeContext& ctx) {
  if (j.is_number_integer()) {
    const long long v = j.get<long long>();
    if (v >= INT32_MIN && v <= INT32_MAX) {
      out = static_cast<int>(v);
      return;
    }
  }
  if (j.is_number_float()) {
    const double v = j.get<double>();
    // A float without a fraction counts as an integer: 2.0 gives 2, while 2.5 falls through to
    // Fail. The 2e9 bound lies inside the int range, which keeps the cast defined.
    if (std::floor(v) == v && std::abs(v) < 2e9) {
      out = static_cast<int>(v);
      return;
    }
  }
  ctx.Fail(std::string("an integer, found ") + JsonTypeName(j));
}

void Codec<float>::Decode(const Json& j, float& out, DecodeContext& ctx) {
  if (!j.is_number()) ctx.Fail(std::string("a number, found ") + JsonTypeName(j));
  out = j.get<float>();
}

void Codec<double>::Decode(const Json& j, double& out, DecodeContext& ctx) {
  if (!j.is_number()) ctx.Fail(std::string("a number, found ") + JsonTypeName(j));
  out = j.get<double>();
}

void Codec<std::string>::Decode(const Json& j, std::string& out, DecodeContext& ctx) {
  if (!j.is_string()) ctx.Fail(std::string("a string, found ") + JsonTypeName(j));
  out = j.get<std::string>();
}

namespace {
// `out` must point at N floats in a row: callers pass the address of x and rely on the other
// components following it. The length must match exactly, so [1, 2] fails for a Vec3.
template <int N>
void DecodeFloats(const Json& j, float* out, DecodeContext& ctx) {
  if (!j.is_array() || j.size() != N) ctx.Fail("an array of " + std::to_string(N) + " numbers");
  for (int i = 0; i < N; ++i) {
    PathScope scope(ctx, static_cast<size_t>(i));
    Codec<float>::Decode(j[static_cast<size_t>(i)], out[i], ctx);
  }
}

// Needs two hex digits at `at`, which the Color decoder checks first, as std::stoi throws its own
// exception on text that is no number. "80" gives 128 / 255, about 0.502.
float HexByte(const std::string& s, size_t at) {
  return static_cast<float>(std::stoi(s.substr(at, 2), nullptr, 16)) / 255.0f;
}
}  // namespace

void Codec<Vec2>::Decode(const Json& j, Vec2& out, DecodeContext& ctx) { DecodeFloats<2>(j, &out.x, ctx); }
void Codec<Vec3>::Decode(const Json& j, Vec3& out, DecodeContext& ctx) { DecodeFloats<3>(j, &out.x, ctx); }

void Codec<Quat>::Decode(const Json& j, Quat& out, DecodeContext& ctx) {
  Vec3 euler;
  DecodeFloats<3>(j, &euler.x, ctx);
  out = EulerDegrees(euler);
}

void Codec<Color>::Decode(const Json& j, Color& out, DecodeContext& ctx) {
  if (j.is_string()) {
    const std::string s = j.get<std::string>();
    const bool hex = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                     s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if (!hex) ctx.Fail("a colour \"#rrggbb\" or \"#rrggbbaa\"");
    // "#ff8000" gives 1, 0.502, 0 and alpha 1; with nine characters the last two digits are the
    // alpha.
    out = {HexByte(s, 1), HexByte(s, 3), HexByte(s, 5), s.size() == 9 ? HexByte(s, 7) : 1.0f};
    return;
  }
  if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
    // The ones matter for alpha: an array of three leaves v[3] at 1, which is opaque.
    float v[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < j.size(); ++i) {
      PathScope scope(ctx, i);
      Codec<float>::Decode(j[i], v[i], ctx);
    }
    out = {v[0], v[1], v[2], v[3]};
    return;
  }
  ctx.Fail("a colour \"#rrggbb\" or [r, g, b(, a)]");
}

}  // namespace platform
