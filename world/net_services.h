// The game packets the world model sends to the other players. They are asked for only while a
// network game runs (net::NetworkGameActive); the world model tests the flag itself.
#pragma once

#include "world/services.h"

namespace world {

class NetServices {
 public:
  virtual ~NetServices() = default;

  // Packet 9: the team's credit, research spending and research block, and its name.
  virtual void SendTeamStatusPacket(int /*team*/) {}
  // Packet 10: the team's current values of a unit type.
  virtual void SendUnitValuesPacket(int /*team*/, int /*type*/) {}
};

}  // namespace world
