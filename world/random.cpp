// A linear congruential generator; its high bits give the 15-bit values.
#include "world/random.h"

namespace world {

int RandomGenerator::Next() {
  state_ = state_ * 1664525u + 1013904223u;
  return static_cast<int>((state_ >> 16) & 0x7FFF);
}

RandomGenerator& GameRandom() {
  static RandomGenerator generator;
  return generator;
}

}  // namespace world
