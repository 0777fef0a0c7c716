// Carrying out the deferred screen events.
#include "screen/deferred_screen_events.h"

#include "world/screen_services.h"
#include "world/screen_state.h"
#include "world/sound_services.h"
#include "world/unit.h"

namespace screen {

void FlushDeferredScreenEvents() {
  world::DeferredScreenEvents& events = world::GameScreenState().deferredEvents;
  // Taken first: a select or a sound may queue further events, which wait for the next flush.
  const world::DeferredScreenEvents queued = events;
  events = {};
  if ((queued.flags & world::kDeferredSelectUnit) != 0) {
    world::Services<world::ScreenServices>().SelectUnit(
        static_cast<world::UNITINFO*>(queued.unit.Get()));
  }
  world::SoundServices& sound = world::Services<world::SoundServices>();
  if ((queued.flags & world::kDeferredVoice) != 0) {
    sound.PlayVoice(queued.voiceFirst, queued.voiceLast, 0);
  }
  if ((queued.flags & world::kDeferredUnitSound) != 0) {
    if (auto* unit = static_cast<world::UNITINFO*>(queued.soundUnit.Get())) {
      sound.PlayUnitSound(*unit, queued.soundEvent, queued.soundArgument);
    }
  }
}

}  // namespace screen
