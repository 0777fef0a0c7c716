// The game packets the world model and the menus send to the other players, and the remote-play
// receiver the menus poll. Packets are asked for only while a network game runs
// (net::NetworkGameActive); the caller tests the flag itself.
#pragma once

#include <cstdint>
#include <vector>

#include "world/services.h"

namespace world {

class UNITINFO;

class NetServices {
 public:
  virtual ~NetServices() = default;

  // Packet 9: the team's credit, research spending and research block, and its name.
  virtual void SendTeamStatusPacket(int /*team*/) {}
  // Packet 10: the team's current values of a unit type.
  virtual void SendUnitValuesPacket(int /*team*/, int /*type*/) {}
  // Packet 38: the unit's position, order, state and path.
  virtual void SendUnitMovePacket(UNITINFO& /*unit*/, int /*mode*/) {}
  // Packet 53: the unit's order and state, with what the order carries (a build list for
  // orders 1, 4 and 10); the receiver applies them through UNITINFO::SetOrder.
  virtual void SendUnitStatePacket(UNITINFO& /*unit*/, int32_t /*order*/, int32_t /*state*/) {}
  // The unit's new order and state as a map click gave it, with the order and state it took off
  // last and whether an interrupted move and an interrupted build resume after it.
  virtual void SendUnitOrderPacket(UNITINFO& /*unit*/, int32_t /*order*/, int32_t /*state*/,
                                   int32_t /*poppedOrder*/, int32_t /*poppedState*/,
                                   bool /*resumeMove*/, bool /*resumeBuild*/) {}
  // Packet 56: the receiver drops the unit's last waypoint.
  virtual void SendUnitDropLastWaypointPacket(UNITINFO& /*unit*/) {}
  // Packet 57: the receiver puts the unit into stasis for `turns` turns (UNITINFO::Freeze).
  virtual void SendUnitFreezePacket(UNITINFO& /*unit*/, int /*turns*/) {}
  // Packet 58: the unit's armor after an armor-damaging hit.
  virtual void SendUnitArmorPacket(UNITINFO& /*unit*/, int /*armor*/) {}
  // Packet 59: a hit's result; the receiver applies it (UNITINFO::ApplyDamage).
  virtual void SendUnitDamagePacket(UNITINFO& /*unit*/, UNITINFO& /*attacker*/, int /*hits*/, int /*shields*/,
                                    int /*direction*/) {}
  // Packet 60, to the target's owner only: the owner resolves the hit (UNITINFO::TakeHit with the
  // attacker, the attack, the distance and the direction).
  virtual void SendUnitAttackedPacket(UNITINFO& /*target*/, UNITINFO& /*attacker*/, int /*attack*/, int /*distance*/,
                                      int /*direction*/) {}
  // Packet 73: the unit's hits and armor; the receiver stores them (UNITINFO::SetHitsAndArmor).
  virtual void SendUnitHitsArmorPacket(UNITINFO& /*unit*/) {}
  // Packet 74: the receiver upgrades the unit to its team's current values (UNITINFO::Upgrade).
  virtual void SendUnitUpgradePacket(UNITINFO& /*unit*/) {}
  // Packet 61: the receivers create the small explosion of a missed shot on square (x, y).
  virtual void SendShotExplosionPacket(UNITINFO& /*unit*/, int /*x*/, int /*y*/) {}
  // Packet 50: the receiver stops the unit at its next square, as an enemy came in sight.
  virtual void SendUnitEmergencyStopPacket(UNITINFO& /*unit*/) {}
  // Packet 41: the receiver cancels the unit's move.
  virtual void SendUnitCancelMovePacket(UNITINFO& /*unit*/, bool /*arrived*/) {}
  // Packet 65: the unit starts entering the carrier on the square ahead (UNITINFO::StartEntering).
  virtual void SendUnitEnterPacket(UNITINFO& /*unit*/, UNITINFO& /*carrier*/) {}
  // Packet 75: the entering's outcome the owner decided (kind 0 removed, 1 refused, 2 held); the
  // receiver completes it the same way.
  virtual void SendUnitEnteredPacket(UNITINFO& /*unit*/, UNITINFO* /*holder*/, int /*kind*/) {}
  // Packet 46: the reaction turn passes to `team`; `fired` when a reaction fired before it, and
  // the counter of reaction turns handed over, which the receivers keep the newest of.
  virtual void SendTurnTokenPacket(int /*team*/, bool /*fired*/, int32_t /*counter*/) {}
  // A packet of `type` with the unit's id and pixel position (64 stopped to attack, 72 its path
  // dropped, ...).
  virtual void SendUnitPositionPacket(UNITINFO& /*unit*/, int /*type*/) {}

  // A packet of one byte for a team or unit id: 6 the team ended its turn (value 0), 26 its clan,
  // 39 and 40 its pause and unpause, 54 the autosave.
  virtual void SendBytePacket(int /*type*/, int /*id*/, int /*value*/) {}
  // Packet 16: the other players save the game under the same file name and description.
  virtual void SendSaveGamePacket(const char* /*fileName*/, const char* /*description*/) {}

  // Packet 80: the unit changed to its present team (a captured flag).
  virtual void SendUnitTeamPacket(UNITINFO& /*unit*/) {}
  // Runs the remote-play packet state machine once: each frame step of a network game.
  virtual void RunRemoteStateMachine() {}

  // Runs the remote-play receiver once; whether the multiplayer set-up changed.
  virtual bool PollRemoteSetupChanged() { return false; }

  // Packet 70: the unit's id, pixel position and first build-list entry; the receiver replaces
  // the list and starts the construction.
  virtual void SendUnitBuildListPacket(UNITINFO& /*unit*/) {}
  // Packet 62: the layer laid a mine of the type on square (x, y).
  virtual void SendLayMinePacket(UNITINFO& /*layer*/, int /*mineType*/, int /*x*/, int /*y*/) {}
  // Packet 63: the layer lifted the mine.
  virtual void SendRemoveMinePacket(UNITINFO& /*layer*/, UNITINFO& /*mine*/) {}
  // The group-resume packet: the receivers set the listed units moving on (state 4).
  virtual void SendGroupResumePacket(const std::vector<uint16_t>& /*unitIds*/) {}
  // Sends the idle synchronisation marker and waits for the other players' markers.
  virtual void SendIdleSyncMarkerAndWait() {}
  // The synchronisation marker: returns once every remote team has answered (or was dropped).
  virtual void SendSyncMarkerAndWait() {}
  // Packet 7: the team's end of turn (with `leaving`, the team resigns), and a wait for the
  // answers.
  virtual void SendEndTurnAndWait(int /*team*/, bool /*leaving*/) {}
};

}  // namespace world
