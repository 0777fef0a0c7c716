// The game's one random generator: 15-bit values 0 to 32767. Every random choice of the game
// comes from it, so that peers seeded with the same network game stamp draw the same numbers and
// a seeded headless run is reproducible.
#pragma once

#include <cstdint>

namespace world {

class RandomGenerator {
 public:
  static constexpr int kRange = 32768;

  void Seed(uint32_t seed) { state_ = seed; }
  // The next value, 0 to 32767.
  int Next();
  // A choice among n values, 0 to n - 1: (r * n) >> 15. A roll of 1 to 100 is Choice(100) + 1.
  int Choice(int n) { return static_cast<int>((static_cast<int64_t>(Next()) * n) >> 15); }

 private:
  uint32_t state_ = 1;
};

RandomGenerator& GameRandom();

}  // namespace world
