// Unit graphics at a reduced size: with the detailed graphics setting off, every frame set of a
// unit type is replaced by a copy that keeps every f-th row and maps the runs of each kept row
// onto a grid f times coarser.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace screen {

// A copy of a frame set reduced by `factor` (a power of two), laid out like the source
// (platform/rle_frame_set.h); a shadow set has no pixel bytes. Empty when the source is not a
// well-formed frame set of its kind or the factor is not a power of two.
std::vector<uint8_t> BuildScaledFrameTable(const uint8_t* table, size_t size, bool shadow,
                                           int factor);

}  // namespace screen
