// The sample set's worlds: drawn as text grids by rules of our own and written as world files
// under the names the "WORLD_n" texts give them.
#pragma once

#include <string>
#include <vector>

namespace tools {

struct SampleWorld {
  std::string fileName;  // as the world's "WORLD_n" text names it
  std::vector<std::string> rows;
};

// A continent of 112 x 112 squares, an archipelago of 64 x 48 and a river valley of 40 x 96:
// worlds 0, 1 and 2.
std::vector<SampleWorld> SampleWorlds();

// Writes each sample world into `folder`; false with `error` filled when one cannot be written.
bool WriteSampleWorlds(const std::string& folder, std::string* error);

}  // namespace tools
