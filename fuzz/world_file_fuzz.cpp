// Feeds arbitrary bytes to the world file reader at both detail levels: an accepted world fits
// the largest map, every square's tile exists and every tile's surface is a single bit.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "core/resource_stream.h"
#include "world/map_size.h"
#include "world/world_file.h"

namespace {

void Check(const world::WorldFileData& file) {
  const size_t squares = static_cast<size_t>(file.width) * file.height;
  if (file.width < 1 || file.width > world::kMaxMapSize || file.height < 1 || file.height > world::kMaxMapSize ||
      file.tileIndexes.size() != squares || file.tileSurfaces.size() != static_cast<size_t>(file.tileCount) ||
      file.tilePictures.size() != static_cast<size_t>(file.tileCount) * file.tileSize * file.tileSize) {
    std::abort();
  }
  for (uint16_t tile : file.tileIndexes) {
    const int surface = file.tileSurfaces.at(tile);
    if (surface < 1 || surface > 32 || (surface & (surface - 1)) != 0) {
      std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (bool lowDetail : {false, true}) {
    std::unique_ptr<core::ResourceStream> stream = core::MakeMemoryResourceStream(std::vector<uint8_t>(data, data + size));
    world::WorldFileData file;
    if (world::ParseWorldFile(*stream, lowDetail, {}, &file) == world::kWorldLoaded) {
      Check(file);
    }
  }
  return 0;
}
