// The running game's side of what the sound manager asks of the layers above it: the squares the
// main map view shows and the folder of the music files. Threat data comes with the threat maps;
// until then every square has none.
#pragma once

#include "sound/sound_host_services.h"

namespace game {

class GameSoundHost : public sound::SoundHostServices {
 public:
  sound::MapViewArea MapView() override;
  // The program folder, beside the resource files.
  std::string MusicFolder() override;
};

}  // namespace game
