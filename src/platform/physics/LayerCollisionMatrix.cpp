/*
 * Keeps one bit mask per layer in a single static State, where a set bit means the two layers
 * collide. Ignore edits both rows to keep the table symmetric; it and Reset raise the version.
 */
#include "platform/physics/LayerCollisionMatrix.h"

#include <cassert>

namespace platform {
namespace {
bool Valid(int layer) { return layer >= 0 && layer < LayerMask::kMaxLayers; }
}  // namespace

LayerCollisionMatrix::State& LayerCollisionMatrix::state() {
  static State s;
  return s;
}

void LayerCollisionMatrix::Reset() {
  state().collides.fill(0xFFFFFFFFu);
  ++state().version;
}

void LayerCollisionMatrix::Ignore(int a, int b, bool ignore) {
  assert(Valid(a) && Valid(b) && "layer out of range");
  if (!Valid(a) || !Valid(b)) return;
  auto& m = state().collides;
  // Ignoring layers 2 and 5 clears bit 5 (value 32) in row 2 and bit 2 (value 4) in row 5.
  const unsigned bitA = 1u << a;
  const unsigned bitB = 1u << b;
  if (ignore) {
    m[a] &= ~bitB;
    m[b] &= ~bitA;
  } else {
    m[a] |= bitB;
    m[b] |= bitA;
  }
  ++state().version;
}

bool LayerCollisionMatrix::Ignored(int a, int b) {
  if (!Valid(a) || !Valid(b)) return false;
  return (state().collides[a] & (1u << b)) == 0;
}

unsigned LayerCollisionMatrix::MaskFor(int layer) { return Valid(layer) ? state().collides[layer] : 0u; }

unsigned long long LayerCollisionMatrix::version() { return state().version; }

}  // namespace platform
