// The player and session descriptions handed to the game.
#include "net/net_records.h"

#include <algorithm>

namespace net {

// Copies the library's records into the plain descriptions the game receives, and restores a
// session's id order. An address that does not decode as UDP leaves the description's ipv4 and
// port at their defaults.
tPlayer tNetPlayer::Description() const {
  tPlayer player;
  if (std::optional<os::Ipv4Endpoint> endpoint = DecodeUdpAddress(address)) {
    player.ipv4 = endpoint->address;
    player.port = endpoint->port;
  }
  player.name = name;
  player.id = id;
  player.host = host;
  player.session = session;
  player.record = record;
  player.gamesBegun = gamesBegun;
  player.gamesEnded = gamesEnded;
  return player;
}

// Players with equal ids keep their relative order.
void tNetSession::SortPlayers() {
  std::stable_sort(players.begin(), players.end(),
                   [](const tNetPlayer* a, const tNetPlayer* b) { return a->id < b->id; });
}

tSession tNetSession::Description() const {
  tSession description;
  description.name = name;
  description.id = localId;
  description.flags = flags;
  description.maxPlayers = maxPlayers;
  description.playerCount = playerCount;
  // A length beyond the array is not passed on; data and dataLength then keep their defaults.
  if (dataLength <= kSessionDataCapacity) {
    description.data = data;
    description.dataLength = dataLength;
  }
  return description;
}

}  // namespace net
