// The sound layer's side of what the world model asks of it: the world's sound calls reach the
// game's one sound manager.
#pragma once

#include "world/sound_services.h"

namespace sound {

class WorldSoundServices : public world::SoundServices {
 public:
  void PlayUnitSound(world::UNITINFO& unit, int event, int argument) override;
  void PlayVoice(int first, int last, int priority) override;
  void PlayInterfaceSound(int soundId) override;
  bool PlayUnitVoice(world::UNITINFO& unit, int group) override;
};

}  // namespace sound
