// The world model's sound calls, passed on to the sound manager.
#include "sound/world_sound_services.h"

#include "sound/sound_manager.h"

namespace sound {

// Each call goes straight to the one global sound manager, with the world's plain int arguments
// fitted to its types: a nonzero argument becomes true, and a voice priority is narrowed to 16
// bits.
void WorldSoundServices::PlayUnitSound(world::UNITINFO& unit, int event, int argument) {
  GlobalSoundManager().PlayUnitSound(unit, event, argument != 0);
}

void WorldSoundServices::PlayVoice(int first, int last, int priority) {
  GlobalSoundManager().PlayVoice(first, last, static_cast<int16_t>(priority));
}

void WorldSoundServices::PlayInterfaceSound(int soundId) {
  GlobalSoundManager().PlayInterfaceSound(soundId);
}

bool WorldSoundServices::PlayUnitVoice(world::UNITINFO& unit, int group) {
  return GlobalSoundManager().PlayUnitVoice(unit, group);
}

}  // namespace sound
