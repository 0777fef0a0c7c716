// Feeds arbitrary bytes to the reader of a team's saved coverage grids: an accepted grid holds
// exactly its size of cells within the largest map, a refused one is left as it was.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "core/smart_file_reader.h"
#include "world/map_size.h"
#include "world/player_map_grids.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  world::PlayerMapGrids grids;
  grids.Allocate(3, 2);
  core::SmartFileReader reader;
  reader.OpenMemory(data, size);
  if (!grids.FileLoad(reader)) {
    if (grids.spawn.Width() != 3 || grids.command.Height() != 2) {
      std::abort();
    }
    return 0;
  }
  for (world::ByteGrid* grid : {&grids.spawn, &grids.psiSpawn, &grids.command}) {
    if (grid->Width() < 0 || grid->Width() > world::kMaxMapSize || grid->Height() < 0 ||
        grid->Height() > world::kMaxMapSize) {
      std::abort();
    }
    // Touch the far corner, which the sanitizers check.
    if (grid->Width() > 0 && grid->Height() > 0) {
      grid->Cell(grid->Width() - 1, grid->Height() - 1) ^= 1;
    }
  }
  return 0;
}
