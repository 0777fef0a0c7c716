// The cosmetic generator.
#include "screen/cosmetic_random.h"

#include "os/ticks.h"

namespace screen {

// Seeds one generator from the tick count on first use; later calls continue its sequence.
world::RandomGenerator& CosmeticRandom() {
  static world::RandomGenerator generator = [] {
    world::RandomGenerator seeded;
    seeded.Seed(os::TickMs());
    return seeded;
  }();
  return generator;
}

}  // namespace screen
