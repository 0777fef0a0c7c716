// The network state and the library pump.
#include "net/net_state.h"

namespace net {
namespace {

tNet* library = nullptr;
NetState state;

}  // namespace

uint8_t NetworkGameActive = 0;
uint8_t NetworkSetupActive = 0;
uint32_t NetworkGameStamp = 0;

tNet* NetLibrary() { return library; }

void SetNetLibrary(tNet* newLibrary) { library = newLibrary; }

NetState& GetNetState() { return state; }

void PumpNetLibrary() {
  if (state.libraryStarted != 0 && library != nullptr) {
    library->mPump(0);
  }
}

}  // namespace net
