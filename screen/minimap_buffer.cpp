/*
 * Defines the shared minimap pixel vector, empty until something sizes it.
 */
#include "screen/minimap_buffer.h"

namespace screen {

std::vector<uint16_t> minimapScreenBuffer;

}  // namespace screen
