// The game packets the running game exchanges with the other players of a network game: those
// built so far are sent through the network library, and the waiting ones applied each frame step.
#pragma once

#include <cstdint>

#include "world/net_services.h"

namespace net {
struct RemotePacket;
}  // namespace net

namespace game {

class GameNetServices : public world::NetServices {
 public:
  void SendUnitEnteredPacket(world::UNITINFO& unit, world::UNITINFO* holder, int kind) override;
  void SendTurnTokenPacket(int team, bool fired, int32_t counter) override;
  // Applies every game packet waiting.
  void RunRemoteStateMachine() override;
};

// Applies one received game packet: the reaction-turn token (46) and a finished entering (75).
// False when the packet was dropped: a type not handled here, a short payload, or values the
// receivers refuse (an old token, a unit or holder that is not in play).
bool ApplyGamePacket(const net::RemotePacket& packet);

}  // namespace game
