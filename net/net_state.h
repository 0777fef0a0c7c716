// The network state that the rest of the game reads: whether a network game or its set-up runs,
// the game's stamp, and the pump that keeps the network library serving remote players during
// long work on the main thread.
#pragma once

#include <cstdint>

#include "net/net.h"

namespace net {

// The one network library object, or null while none exists. The caller keeps it alive.
tNet* NetLibrary();
void SetNetLibrary(tNet* library);

// The game's own records of the network library.
struct NetState {
  uint8_t libraryStarted = 0;  // raised by the connection menus, lowered by a full disconnect
};

NetState& GetNetState();

extern uint8_t NetworkGameActive;   // set while a network game runs
extern uint8_t NetworkSetupActive;  // set while the network game's set-up runs
extern uint32_t NetworkGameStamp;   // saved in game headers and seeds a new map's randomness

// Runs the library's pump once when the library is started; otherwise does nothing.
void PumpNetLibrary();

}  // namespace net
