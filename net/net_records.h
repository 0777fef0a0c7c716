// The library's records of players, sessions and servers. The library owns every record; a
// session's player list only points into the library's player list.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "net/istring.h"
#include "net/net.h"
#include "net/net_address.h"

namespace net {

constexpr uint16_t kNoChannel = 0xFFFF;
constexpr uint32_t kMaxRecordId = 0x3FFF;  // player ids and local session ids run 1..0x3FFF

// Session flag bits; stored in packets.
enum tSessionFlags : uint32_t {
  kSessionLocation = 0x40000000,
  kSessionGame = 0x20000000,
  kSessionKeepWhenEmpty = 0x00800000,
  kSessionCloseWithHost = 0x00008000,  // close instead of handing the session over
  kSessionClosedToNew = 0x00001000,
};
constexpr uint32_t kSessionKindBits = 0xFFFF0000;
constexpr uint32_t kSessionApplicationBits = 0x0000FFFF;

struct tNetEntity {
  tNetAddress address;
  uint32_t lastHeard = 0;
  iString name;
};

struct tNetPlayer : tNetEntity {
  uint32_t id = 0;  // 0: not yet assigned
  uint64_t guid = 0;
  uint16_t channel = kNoChannel;  // its sequenced channel
  uint32_t host = 0;
  uint32_t local = 0;
  uint32_t session = 0;  // local id of the session it joined
  int32_t roundTrip = -1;
  uint32_t nextPing = 0;
  iString record;
  uint32_t gamesBegun = 0;
  uint32_t gamesEnded = 0;

  tPlayer Description() const;
};

struct tNetSession : tNetEntity {
  uint32_t hosting = 0;
  std::vector<tNetPlayer*> players;  // ascending id
  uint16_t maxPlayers = 0;
  uint16_t playerCount = 0;
  iString applicationName;
  uint32_t applicationValue = 0;
  std::array<uint8_t, kSessionDataCapacity> data{};
  uint16_t dataLength = 0;
  uint32_t flags = 0;
  uint32_t listReceived = 0;
  iString password;
  uint32_t serverId = 0;  // its id on the machine that holds its record
  uint32_t localId = 0;   // its id here
  uint64_t hostGuid = 0;
  uint32_t startTime = 0;

  tSession Description() const;
  // Puts the players back in id order after an id changed.
  void SortPlayers();
};

struct tNetServer : tNetEntity {
  uint64_t guid = 0;
};

}  // namespace net
