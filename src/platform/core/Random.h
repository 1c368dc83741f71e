#pragma once
// The engine's seeded random numbers. Draws are made from our own mapping of the
// generator's raw output, so a seed gives the same sequence with any standard library.
#include <cstdint>
#include <random>

namespace platform {

class RandomGenerator {
 public:
  explicit RandomGenerator(uint32_t seed = 1) { Seed(seed); }
  void Seed(uint32_t seed);
  uint32_t Next() { return static_cast<uint32_t>(engine_()); }
  // [a, b) for a < b; a when a >= b.
  int Range(int a, int b);
  // [a, b], both ends included.
  float Range(float a, float b);
  // [0, 1], both ends included.
  float Value();

 private:
  std::mt19937 engine_;
};

// Facade over the current engine's generator.
class Random {
 public:
  static int Range(int a, int b);
  static float Range(float a, float b);
  static float value();
  static void InitState(uint32_t seed);
};

}  // namespace platform
