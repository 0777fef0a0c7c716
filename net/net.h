// The network library's interface as the game sees it: the library object `tNet`, the callback
// the game gives it, and the player description handed across. One implementation exists,
// `tNetImp`; every operation answers a result code (net_result.h), 0 for success.
#pragma once

#include <cstdint>

#include "net/istring.h"

namespace net {

// A player as the game sees it.
struct tPlayer {
  uint32_t ipv4 = 0;  // filled only for a player with a UDP address
  uint16_t port = 0;
  iString name;
  uint32_t id = 0;
  uint32_t host = 0;
  uint32_t session = 0;  // the session's local id
  iString record;        // the account record the online server gave
  uint32_t gamesBegun = 0;
  uint32_t gamesEnded = 0;
};

// Supplied by the game; called from inside the library's operations and pump.
class tNetCallback {
 public:
  virtual ~tNetCallback() = default;
  // 5000 joined, 5001 left, 5002 removed by the host, 5003 timed out.
  virtual void mPlayerEvent(int code, const tPlayer& player) = 0;
  // 5100 created here, 5101 closed, 5102 description changed, 5103 this machine became host.
  virtual void mSessionEvent(int code, iString name, uint32_t flags, uint32_t sessionId) = 0;
  // Line events of the transports, and questions (6001 is answered 6100 or 6101).
  virtual int mStatus(int code) = 0;
};

// Delivery modes of mSend.
enum tDeliveryMode : int { kDeliverPlain = 0, kDeliverGuaranteed = 1, kDeliverSequenced = 2 };

class tNet {
 public:
  virtual ~tNet() = default;
  // Chooses the peer: "DIRECTIP" and an address text on the IP transport, else the name of a
  // listed server; other transports take both texts.
  virtual int mConnect(const iString& kindOrServer, const iString& address) = 0;
  virtual int mDisconnect() = 0;
  // Runs the library for `waitMs` milliseconds (at least one pass): receives and dispatches,
  // resends, pings, times out silent players. 28 when a datagram was dispatched.
  virtual int mPump(int waitMs) = 0;
  // Takes the oldest delivered piece of data; length 0 when none waits.
  virtual int mReceive(uint32_t& kind, uint32_t& sessionId, uint32_t& receiver, uint32_t& sender,
                       uint8_t* buffer, int size, int& length) = 0;
  // Sends data of a kind (0 raw, 1 lobby text, 2 text, 3 server command) in a delivery mode to a
  // player of a session, to all (0) or to all but the sender (-1).
  virtual int mSend(int kind, int mode, uint32_t sessionId, int32_t receiver, uint32_t sender,
                    const uint8_t* data, int length) = 0;
  virtual int mSetCallback(tNetCallback* callback) = 0;
  virtual int mSetGameName(const iString& name, uint32_t value) = 0;
  virtual int mSetPlayerName(const iString& name, const iString& password) = 0;
  virtual int mLeaveServerMode(int flag) = 0;
  virtual int mDestroyAll() = 0;
  virtual int mStartup() = 0;
};

}  // namespace net
