// What the sound manager asks of the layers above it (the game screen and game flow), which it
// may not include: where the map view looks, how dangerous a square is for a unit, and where the
// music files lie. The layer above installs its implementation (world::InstallServices); the base
// class answers for a game without them.
#pragma once

#include <cstdint>
#include <string>

#include "world/services.h"

namespace world {
class UNITINFO;
}  // namespace world

namespace sound {

// The squares the main map view shows, edges included.
struct MapViewArea {
  int16_t left = 0;
  int16_t top = 0;
  int16_t right = 0;
  int16_t bottom = 0;
};

// The danger value of a square with no threat data.
constexpr int16_t kNoDangerData = -32000;

class SoundHostServices {
 public:
  virtual ~SoundHostServices() = default;

  virtual MapViewArea MapView() { return {}; }
  // The threat the square holds for the unit, from its team's threat map; kNoDangerData without.
  virtual int16_t GetSquareDanger(const world::UNITINFO& /*unit*/, int /*x*/, int /*y*/) {
    return kNoDangerData;
  }
  // The folder music and music-tag files are read from: empty or ending in a separator.
  virtual std::string MusicFolder() { return {}; }
};

}  // namespace sound
