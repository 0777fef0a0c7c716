// The running game's side of what the sound manager asks of the layers above it: the squares the
// main map view shows, the danger of a square from the unit's team's threat map, and the folder of
// the music files.
#pragma once

#include "sound/sound_host_services.h"

namespace game {

class GameSoundHost : public sound::SoundHostServices {
 public:
  sound::MapViewArea MapView() override;
  // From the threat map of the unit's team; no data for a unit of no playing team.
  int16_t GetSquareDanger(const world::UNITINFO& unit, int x, int y) override;
  // The program folder, beside the resource files.
  std::string MusicFolder() override;
};

}  // namespace game
