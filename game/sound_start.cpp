// Opening and closing the sound.
#include "game/sound_start.h"

#include "platform/program_entry.h"
#include "sound/sound_manager.h"

namespace game {
namespace {

void StopSound() { sound::GlobalSoundManager().Shutdown(); }

}  // namespace

void StartSound() {
  sound::GlobalSoundManager().Init();
  // Added after the background thread's stop, so it runs before it: the thread's updates then
  // find no sound, and no sample outlives the output.
  platform::AddQuitRoutine(StopSound);
}

}  // namespace game
