// The player description handed to the game.
#include "net/net_records.h"

namespace net {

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

}  // namespace net
