// The network state that the rest of the game reads: whether a network game or its set-up runs,
// the game's stamp, and the pump that keeps the network library serving remote players during
// long work on the main thread.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "net/net.h"

namespace net {

// The one network library object, or null while none exists. The caller keeps it alive.
tNet* NetLibrary();
void SetNetLibrary(tNet* library);

// A game packet the library could not take yet, with where it goes.
struct DeferredPacket {
  int32_t receiver = 0;  // the library's receiver code
  uint32_t sender = 0;
  std::vector<uint8_t> bytes;
};

// The game's own records of the network library.
struct NetState {
  uint8_t libraryStarted = 0;  // raised by the connection menus, lowered by a full disconnect
  uint32_t gameSessionId = 0;  // the game session game packets travel in
  int32_t ownPlayerId = -2;    // this machine's player in it; -2 while unknown
  uint32_t lastSender = 0;     // the player whose game packet was taken last
  // Game packets waiting for the library, oldest first; a disconnect keeps them.
  std::deque<DeferredPacket> deferredPackets;
};

NetState& GetNetState();

extern uint8_t NetworkGameActive;   // set while a network game runs
extern uint8_t NetworkSetupActive;  // set while the network game's set-up runs
extern uint32_t NetworkGameStamp;   // saved in game headers and seeds a new map's randomness

// Runs the library's pump once when the library is started; otherwise does nothing.
void PumpNetLibrary();

}  // namespace net
