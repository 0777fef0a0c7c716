// The one record of the game screen's globals.
#include "world/screen_state.h"

#include "world/unit.h"

namespace world {

ScreenState& GameScreenState() {
  // Built on the first call, so initialisation order between source files does not matter.
  static ScreenState state;
  return state;
}

bool IsSelected(const UNITINFO& unit) { return GameScreenState().SelectedUnit.Get() == &unit; }

void RefreshPanelIfSelected(const UNITINFO& unit) {
  if (IsSelected(unit)) {
    GameScreenState().deferredEvents.flags |= kDeferredStatusPanel;
  }
}

void DeferredScreenEvents::QueueUnitSound(UNITINFO* soundOf, int32_t event, int32_t argument) {
  soundUnit = soundOf;
  soundEvent = event;
  soundArgument = argument;
  // Added to the mask, so other kinds of work already queued stay; only an earlier sound is
  // replaced.
  flags |= kDeferredUnitSound;
}

}  // namespace world
