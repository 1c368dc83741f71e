/*
 * Turns the generator's raw 32-bit draws into ranged integers and floats, and forwards the static
 * facade to the current engine's generator.
 */
#include "platform/core/Random.h"

#include "platform/core/Engine.h"

namespace platform {

void RandomGenerator::Seed(uint32_t seed) { engine_.seed(seed); }

int RandomGenerator::Range(int a, int b) {
  if (b <= a) return a;
  // Widened first, as b - a can overflow int: from -2147483648 to 2147483647 the span is
  // 4294967295.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
  // Rejection keeps every value equally likely.
  const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
  // With a span of 10 the limit is 4294967290, so the top six raw values are drawn again; one call
  // may thus use several draws.
  uint64_t r;
  do {
    r = Next();
  } while (r >= limit);
  return static_cast<int>(static_cast<int64_t>(a) + static_cast<int64_t>(r % span));
}

float RandomGenerator::Range(float a, float b) { return a + (b - a) * Value(); }

float RandomGenerator::Value() {
  // 24 bits so that 0 and 1 are both reachable exactly.
  const uint32_t r = Next() >> 8;
  return static_cast<float>(r) / static_cast<float>((1u << 24) - 1u);
}

int Random::Range(int a, int b) { return Engine::Current().random().Range(a, b); }
float Random::Range(float a, float b) { return Engine::Current().random().Range(a, b); }
float Random::value() { return Engine::Current().random().Value(); }
void Random::InitState(uint32_t seed) { Engine::Current().random().Seed(seed); }

}  // namespace platform
