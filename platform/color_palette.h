// The library's 256-colour palette and the colour tables derived from it.
#pragma once

namespace platform {

// index << 8, or-ed with the intensity table's entry for colour index at level intensity >> 9.
// intensity is a 16.16 fraction: 0 to 65535 select the dark levels 0 to 127, 65536 (1.0) the
// colour itself, and larger values brighten toward white up to level 255, where they stop.
// -1 for an index outside 0 to 255.
int ColorIntensity(int intensity, int index);

}  // namespace platform
