// The network library's interface as the game sees it: the library object `tNet`, the callback
// the game gives it, and the player description handed across. One implementation exists,
// `tNetImp`; every operation answers a result code (net_result.h), 0 for success.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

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

// Bytes of application data a session description carries at most.
constexpr int kSessionDataCapacity = 340;

// A session as the game sees it, from enumeration; the game owns its copies.
struct tSession {
  iString name;
  uint32_t id = 0;  // the session's local id
  uint32_t flags = 0;
  uint16_t maxPlayers = 0;
  uint16_t playerCount = 0;
  std::array<uint8_t, kSessionDataCapacity> data{};
  uint16_t dataLength = 0;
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
  // Sessions: a lobby location (a chat room) or a game. Enumeration refreshes the sessions this
  // machine knows and lists those of the application's name and value that match the flags
  // (a kind bit and application bits); with `wait` it listens for answers for a second.
  virtual int mEnumerateLocations(uint32_t flags, std::vector<tSession>* list, int wait) = 0;
  virtual int mEnumerateGames(uint32_t flags, std::vector<tSession>* list, int wait) = 0;
  // Creating or joining makes the session current. Passwords are compared, never shown.
  virtual int mCreateLocation(const iString& name, uint32_t flags, const iString& password,
                              int maxPlayers) = 0;
  virtual int mCreateGame(const iString& name, uint32_t flags, const iString& password,
                          int maxPlayers, const uint8_t* data, int length) = 0;
  virtual int mJoinLocation(uint32_t sessionId, uint32_t playerId, const iString& password) = 0;
  virtual int mJoinGame(uint32_t sessionId, uint32_t playerId, const iString& password) = 0;
  virtual int mLeaveLocation(uint32_t playerId) = 0;
  virtual int mLeaveGame(uint32_t playerId) = 0;
  // The host changes the current game's description.
  virtual int mUpdateGameData(uint32_t flags, const iString& password, int maxPlayers,
                              const uint8_t* data, int length) = 0;
  // The session's age in milliseconds; session 0 is the current game.
  virtual int mTimeSinceSessionHeard(uint32_t sessionId, uint32_t& ms) = 0;
  // Kind 0x40000000 (location) or 0x20000000 (game).
  virtual int mGetCurrentSession(uint32_t kind, uint32_t& sessionId) = 0;
  // The players of a session in id order; session 0 is the current game.
  virtual int mEnumeratePlayers(uint32_t sessionId, int unused, std::vector<tPlayer>* list,
                                int unused2) = 0;
  // The id of the session's player of exactly that name, or -2.
  virtual int mFindPlayer(uint32_t sessionId, const iString& name) = 0;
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
