// The sample set's pictures of the map view: the edge masks of the tile shading, the waiting
// marker, the status icons, the build markers and the zoom and tilt slider markers.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/resource_writer.h"

namespace tools {

constexpr int kTileMaskSize = 32;
constexpr int kTileMaskCount = 17;  // pattern 0 (none, blank) and the edge patterns 1 to 16

// The "TILEMASK" picture's texels: kTileMaskCount masks of 32 x 32, stacked in one picture 32
// wide; 0 keeps a square's own shade, 1 takes the blend table.
std::vector<uint8_t> TileMaskTexels();

// Adds the pictures over the file's colour table `colorTable`.
void AddSampleMapPictures(ResourceFileWriter* file, int colorTable);

}  // namespace tools
