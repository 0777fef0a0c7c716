// Game packets of the running game: the senders, and the receiver that applies them.
#include "game/session/game_net_services.h"

#include "game/orders/reaction_fire.h"
#include "game/orders/unit_scaling.h"
#include "net/game_packets.h"
#include "world/unit.h"

namespace game {

// Carries two events between the players of a network game: the turn token and a unit's entering.
// The senders pack ids and plain values, not pointers, for the other players; the receiver passes
// each waiting packet through the reader for its type to the function that applies it.
void GameNetServices::SendUnitEnteredPacket(world::UNITINFO& unit, world::UNITINFO* holder,
                                            int kind) {
  // A null holder is sent as id 0.
  const auto holderId = holder != nullptr ? static_cast<int16_t>(holder->id) : int16_t{0};
  net::SendGamePacket(
      net::UnitEnteredPacket(static_cast<int16_t>(unit.id), unit.x, unit.y, holderId, kind),
      net::kTargetOthers);
}

void GameNetServices::SendTurnTokenPacket(int team, bool fired, int32_t counter) {
  net::SendGamePacket(net::TurnTokenPacket(team, fired, counter), net::kTargetOthers);
}

void GameNetServices::RunRemoteStateMachine() {
  net::RemotePacket packet;
  while (net::ReceiveGamePacket(packet)) {
    // The result is ignored, so a refused packet does not keep the ones behind it from being
    // applied.
    ApplyGamePacket(packet);
  }
}

bool ApplyGamePacket(const net::RemotePacket& packet) {
  switch (packet.type) {
    case net::kPacketTurnToken: {
      net::TurnToken token;
      // The && keeps a token that could not be read from reaching ReceiveTurnToken.
      return net::ReadTurnToken(packet, token) &&
             ReceiveTurnToken(token.team, token.fired, token.counter);
    }
    case net::kPacketUnitEntered: {
      net::UnitEntered entered;
      return net::ReadUnitEntered(packet, entered) && ReceiveUnitEntered(entered);
    }
    default:
      return false;
  }
}

}  // namespace game
