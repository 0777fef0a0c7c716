// The one way the menus reach the network: whether a network game or its set-up runs, the poll of
// the remote play while a menu waits, and the packets a menu sends. Tests install a recording fake
// (world::InstallServices); without one the menus read the network state and send through the
// remote-play services, which, while no network game can be set up, means no network game.
#pragma once

#include "net/net_state.h"
#include "world/net_services.h"
#include "world/services.h"

namespace menus {

class NetFrontEnd {
 public:
  virtual ~NetFrontEnd() = default;

  // Whether a network game runs.
  virtual bool NetworkGame() { return net::NetworkGameActive != 0; }
  // Whether a network game is being set up; when it ends, the set-up menus close as Cancel.
  virtual bool NetworkSetup() { return net::NetworkSetupActive != 0; }
  // Runs the remote-play receiver once; whether the multiplayer set-up changed.
  virtual bool PollRemoteSetupChanged() {
    return world::Services<world::NetServices>().PollRemoteSetupChanged();
  }
  // Packet 9: the team's status and name, after its name was changed.
  virtual void SendTeamStatusPacket(int team) {
    world::Services<world::NetServices>().SendTeamStatusPacket(team);
  }
  // Packet 16: the other players save the game under the same file name and description.
  virtual void SendSaveGamePacket(const char* fileName, const char* description) {
    world::Services<world::NetServices>().SendSaveGamePacket(fileName, description);
  }
};

inline NetFrontEnd& NetFront() { return world::Services<NetFrontEnd>(); }

}  // namespace menus
