/*
 * Links the physics layer to its JSON data: it decodes constraint flags, registers the body and
 * collider components, and loads the layer pairs that ignore each other. Names are resolved
 * through kConstraintNames or LayerMask, and a bad value goes to ctx.Fail, with PathScope objects
 * marking the position in the document. Layer names must be known to LayerMask before
 * ConfigurePhysics runs.
 */
#include "platform/physics/PhysicsTypes.h"
#include <nlohmann/json.hpp>

#include <array>
#include <utility>
#include <vector>

#include "platform/assets/FactoryRegistry.h"
#include "platform/core/LayerMask.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerCollisionMatrix.h"
#include "platform/physics/Rigidbody.h"

namespace platform {
namespace {

constexpr std::array<std::pair<const char*, unsigned>, 10> kConstraintNames{{
    {"None", None},
    {"FreezePositionX", FreezePositionX},
    {"FreezePositionY", FreezePositionY},
    {"FreezePositionZ", FreezePositionZ},
    {"FreezeRotationX", FreezeRotationX},
    {"FreezeRotationY", FreezeRotationY},
    {"FreezeRotationZ", FreezeRotationZ},
    {"FreezePosition", FreezePosition},
    {"FreezeRotation", FreezeRotation},
    {"FreezeAll", FreezeAll},
}};

std::string ConstraintNameList() {
  std::string s;
  // The first name gets only its opening quote and later ones a comma before it, giving "None",
  // "FreezePositionX" and so on.
  for (const auto& [name, bits] : kConstraintNames) s += (s.empty() ? "\"" : ", \"") + std::string(name) + "\"";
  return s;
}

// Relies on ctx.Fail not returning, since no value follows it; LayerByName does the same.
unsigned ConstraintFlag(const Json& j, DecodeContext& ctx) {
  if (j.is_string()) {
    for (const auto& [name, bits] : kConstraintNames) {
      if (j.get<std::string>() == name) return bits;
    }
  }
  ctx.Fail("a constraint name (one of " + ConstraintNameList() + ")");
}

std::string LayerNameList() {
  std::string s;
  for (const std::string& n : LayerMask::Names()) s += (s.empty() ? "\"" : ", \"") + n + "\"";
  return s;
}

int LayerByName(const Json& j, DecodeContext& ctx) {
  if (j.is_string()) {
    const int layer = LayerMask::NameToLayer(j.get<std::string>());
    // A negative index is how an unknown layer name shows up here.
    if (layer >= 0) return layer;
  }
  std::string found = j.is_string() ? j.dump() : std::string(JsonTypeName(j));
  ctx.Fail("a layer named in $.layers (" + LayerNameList() + "), found " + found);
}

}  // namespace

void Codec<RigidbodyConstraints>::Decode(const Json& j, RigidbodyConstraints& out, DecodeContext& ctx) {
  if (j.is_number_integer()) {
    const long long bits = j.get<long long>();
    // Bits outside FreezeAll are refused, so the cast below can yield only combinations of known
    // flags.
    if (bits < 0 || (static_cast<unsigned long long>(bits) & ~static_cast<unsigned long long>(FreezeAll)) != 0) {
      ctx.Fail("constraint bits within " + std::to_string(static_cast<unsigned>(FreezeAll)));
    }
    out = static_cast<RigidbodyConstraints>(bits);
    return;
  }
  if (j.is_string()) {
    out = static_cast<RigidbodyConstraints>(ConstraintFlag(j, ctx));
    return;
  }
  if (!j.is_array()) ctx.Fail(std::string("a list of constraint names or an integer, found ") + JsonTypeName(j));
  // Names are merged with OR, so order and repeats do not matter, and an empty array gives None.
  unsigned bits = None;
  for (size_t i = 0; i < j.size(); ++i) {
    PathScope scope(ctx, i);
    bits |= ConstraintFlag(j[i], ctx);
  }
  out = static_cast<RigidbodyConstraints>(bits);
}

void RegisterPhysicsTypes() {
  OA_REGISTER(ComponentRegistry, Rigidbody);
  OA_REGISTER(ComponentRegistry, BoxCollider);
  OA_REGISTER(ComponentRegistry, CapsuleCollider);
  OA_REGISTER(ComponentRegistry, SphereCollider);
}

// Replaces the whole matrix rather than adding to it: a document without an "ignore" list still
// resets every layer to colliding.
void ConfigurePhysics(const Json& physicsDoc) {
  // The whole list is checked before any of it applies.
  std::vector<std::pair<int, int>> ignored;
  if (physicsDoc.is_object() && physicsDoc.contains("ignore")) {
    DecodeContext ctx("physics.json", nullptr);
    PathScope scope(ctx, "ignore");
    const Json& pairs = physicsDoc["ignore"];
    if (!pairs.is_array()) ctx.Fail(std::string("an array of [layer, layer] pairs, found ") + JsonTypeName(pairs));
    for (size_t i = 0; i < pairs.size(); ++i) {
      PathScope at(ctx, i);
      const Json& pair = pairs[i];
      if (!pair.is_array() || pair.size() != 2) ctx.Fail("a pair of layer names, like [\"Effect\", \"Default\"]");
      int layers[2];
      for (size_t k = 0; k < 2; ++k) {
        // With the scopes above, this puts both indices in the path, so an error in the second
        // name of the third pair is placed at ignore, 2, 1.
        PathScope side(ctx, k);
        layers[k] = LayerByName(pair[k], ctx);
      }
      ignored.emplace_back(layers[0], layers[1]);
    }
  }
  // Reset has to come first, as it would wipe out the ignored pairs.
  LayerCollisionMatrix::Reset();
  for (const auto& [a, b] : ignored) LayerCollisionMatrix::Ignore(a, b, true);
}

}  // namespace platform
