// Describes a world file as the game reads it.
#include "tools/check_world.h"

#include <array>
#include <memory>

#include "core/resource_stream.h"
#include "world/world_file.h"
#include "world/world_map.h"

namespace tools {
namespace {

// In the order of the surface bits 1 to 32.
constexpr std::array<const char*, world::kSurfaceKinds> kSurfaceNames = {
    "land", "water", "coast", "air-only", "rough", "walkers-only"};

}  // namespace

// The facts are written after parsing has succeeded; on failure they stay as the caller passed
// them.
bool CheckWorldFile(const std::string& path, std::string* facts, std::string* error) {
  std::unique_ptr<core::ResourceStream> stream = core::OpenResourceStream(path);
  if (stream == nullptr) {
    *error = "cannot open " + path;
    return false;
  }
  world::WorldFileData file;
  const int result = world::ParseWorldFile(*stream, false, {}, &file);
  if (result != world::kWorldLoaded) {
    *error = path + ": " +
             (result == world::kWorldNoMemory ? "too large to read" : "not a world file the game can read") +
             " (the game would end with fatal message " + std::to_string(result) + ")";
    return false;
  }
  std::array<int, world::kSurfaceKinds> squares{};
  // Each square holds a tile number, and the surface belongs to the tile, so a tile used on 18
  // squares counts 18 times.
  for (uint16_t tile : file.tileIndexes) {
    for (int kind = 0; kind < world::kSurfaceKinds; ++kind) {
      // The shift binds tighter than the comparison. A surface value of 4 equals 1 << 2 and counts
      // as kind 2, "coast"; a value with several bits set would match no kind.
      if (file.tileSurfaces[tile] == 1 << kind) {
        ++squares[kind];
      }
    }
  }
  *facts = "size " + std::to_string(file.width) + " x " + std::to_string(file.height) + "\n";
  *facts += "tiles " + std::to_string(file.tileCount) + "\n";
  // Kinds with no squares are listed too, with 0, so the output has the same lines for every
  // world.
  for (int kind = 0; kind < world::kSurfaceKinds; ++kind) {
    *facts += std::string(kSurfaceNames[kind]) + " " + std::to_string(squares[kind]) + "\n";
  }
  return true;
}

}  // namespace tools
