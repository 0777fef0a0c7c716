// The sample set's worlds: drawn as text grids by rules of our own and written as world files
// under the names the "WORLD_n" texts give them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tools {

struct SampleWorld {
  std::string fileName;  // as the world's "WORLD_n" text names it
  std::vector<std::string> rows;
  // (width + 1) x (height + 1) corner heights, row by row; empty: derived from the surfaces.
  std::vector<int16_t> cornerHeights;
};

// A continent of 112 x 112 squares, an archipelago of 64 x 48, a river valley of 40 x 96, a
// ridge of 64 x 48 between two valleys, the eastern one by a sea, and a field of 32 x 32, open
// land but for its corners: worlds 0 to 4. The ridge world has heights of its own, so that line of
// sight can be seen.
std::vector<SampleWorld> SampleWorlds();

// Writes each sample world into `folder`; false with `error` filled when one cannot be written.
bool WriteSampleWorlds(const std::string& folder, std::string* error);

}  // namespace tools
