// GameTickInDialog.
#include "screen/frame_update.h"

#include "net/net_state.h"
#include "screen/mouse_queue.h"

namespace screen {

void GameTickInDialog() {
  net::PumpNetLibrary();
  ClearMouseQueue();
}

}  // namespace screen
