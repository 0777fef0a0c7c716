// GameTickInDialog.
#include "screen/frame_update.h"

#include "net/net_state.h"
#include "screen/mouse_queue.h"
#include "screen/turn_clock.h"
#include "world/game_timer.h"

namespace screen {

// Ticks the clocks before drawing the timer, so the corner shows the time of this pass, not the
// last.
void GameTickInDialog() {
  world::TickGameClocks();
  DrawGameTimer(world::TheGameTimer(), true);
  net::PumpNetLibrary();
  ClearMouseQueue();
}

}  // namespace screen
