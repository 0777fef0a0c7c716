// Feeds arbitrary bytes to the loaders of the saved paths (binary form), on an 8 x 8 map: the
// first byte chooses the kind (ground, air, builder), the rest is the path's data as a saved game
// holds it. What a loader takes must be safe to move along: steps of one square at most, no more
// of them than the map has squares, an index within the steps, a facing 0 to 7, no negative
// lengths. What it refuses fails the read and leaves the path empty.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "core/smart_file_reader.h"
#include "game/paths/air_path.h"
#include "game/paths/builder_path.h"
#include "game/paths/ground_path.h"
#include "world/world_map.h"

namespace {

void CheckGround(const game::GroundPath& path, bool failed) {
  const int count = path.StepCount();
  if (count > 64 || path.index < 0 || path.index > count || (failed && count != 0)) {
    std::abort();
  }
  for (int16_t i = 0; i < count; ++i) {
    const game::PathStep step = path.StepAt(i);
    if (step.dx < -1 || step.dx > 1 || step.dy < -1 || step.dy > 1) {
      std::abort();
    }
  }
}

void CheckAir(const game::AirPath& path, bool failed) {
  if (path.angle > 7 || path.pixel_length < 0 || path.saved_length < 0 ||
      (failed && path.pixel_length != 0)) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool mapped = [] {
    world::worldMap.mapWidth = 8;
    world::worldMap.mapHeight = 8;
    return true;
  }();
  (void)mapped;
  if (size == 0) {
    return 0;
  }
  core::SmartFileReader reader;
  reader.OpenMemory(data + 1, size - 1);
  switch (data[0] % 3) {
    case 0: {
      game::GroundPath path;
      path.FileLoad(reader);
      CheckGround(path, reader.Failed());
      break;
    }
    case 1: {
      game::AirPath path;
      path.FileLoad(reader);
      CheckAir(path, reader.Failed());
      break;
    }
    default: {
      game::BuilderPath path;
      path.FileLoad(reader);
      break;
    }
  }
  return 0;
}
