// The game screen's own 112 x 112 minimap picture, beside the world's plain and shown ones;
// resource start-up allocates it.
#pragma once

#include <cstdint>
#include <vector>

namespace screen {

extern std::vector<uint16_t> minimapScreenBuffer;

}  // namespace screen
