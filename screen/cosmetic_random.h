// The generator of the screen's cosmetic choices, such as where the water swell starts: what
// each player sees differs, so these never draw from the game's shared sequence, which peers of a
// network game must draw alike.
#pragma once

#include "world/random.h"

namespace screen {

// The same 15-bit generator as the game's, seeded from the clock at its first use; tests seed it.
world::RandomGenerator& CosmeticRandom();

}  // namespace screen
