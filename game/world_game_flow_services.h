// Game flow's side of what the world model asks of it.
#pragma once

#include "world/game_flow_services.h"

namespace game {

// Gives the world model access to the game's rules, paths, unit placement and victory counting
// through the world::GameFlowServices interface, so that it needs none of the game's headers.
// InstallWorldServices creates one static object and installs it. There are no fields, so one
// object serves all units and teams. The return types show who holds what: a path comes as a
// SmartPointer, a reachability object as a unique_ptr, and a unit as a plain pointer.
class WorldGameFlowServices : public world::GameFlowServices {
 public:
  // Loads the type's pictures on first use and gives the unit its type's command group and sound
  // table.
  void SetUnitTypeTables(world::UNITINFO& unit) override;
  // Does nothing for a team outside 0 to kPlayerTeams - 1.
  void InitThreatMap(int team) override;
  std::string ProgramFolder() override;

  int16_t ComputeDamage(const world::UNITINFO& attacker, const world::UNITINFO& target, int distance,
                        int roll) override;
  int DirectionFromDelta(int dx, int dy) override;
  int ProjectileFacing(int dx, int dy, int type) override;
  world::UNITINFO* FindUnitAtSquare(int x, int y) override;
  bool CanThreatenTeam(world::UNITINFO& unit, int team) override;
  void SpendUnitMovePoints(world::UNITINFO& unit, int cost) override;
  void RemoveUnitFromKindLists(world::UNITINFO& unit) override;
  void RelocateUnitToPixel(world::UNITINFO& unit, int x, int y) override;
  void StartScaling(world::UNITINFO& unit, int state) override;
  void QueueUnitForReaction(world::UNITINFO& unit) override;

  bool IsLineOfFireClear(uint32_t from, int16_t fromHeight, uint32_t to, int16_t toHeight,
                         int type) override;
  void UpdateUnitScanMaps(world::UNITINFO& unit, bool add) override;
  void UpdateUnitAttackMap(world::UNITINFO& unit, bool add) override;
  world::UNITINFO* FindLightningTarget(world::UNITINFO& bolt) override;

  void ResetVictoryStatistics() override;
  void OnUnitEventForVictory(int team, world::UNITINFO& unit, world::UNITINFO* other,
                             int kind) override;

  core::SmartPointer MakeOneStepPath(world::UNITINFO& unit, int dx, int dy) override;
  core::SmartPointer MakeAirPath(world::UNITINFO& unit) override;
  // Answers 1 or 0; flag counts as set for any nonzero value.
  int RequestPath(world::UNITINFO& unit, int mode, int flag) override;
  bool IsPathRequestQueued(world::UNITINFO& unit) override;
  // The square's x and y must fit into 16 signed bits.
  void RequestFactoryExitPath(world::UNITINFO& unit, int x, int y) override;
  bool CanPlaceUnitAt(world::UNITINFO& unit, int x, int y, int flags) override;
  void PlaceUnitAtSquare(world::UNITINFO& unit, int x, int y) override;
  void CancelPathRequestsForUnit(world::UNITINFO& unit) override;
  // Makes a new object on each call, which belongs to the caller.
  std::unique_ptr<world::SquareReachability> MakePathReachability(world::UNITINFO& unit,
                                                                  int mode) override;
  // The caller does not own the new unit; the unit lists hold it.
  world::UNITINFO* CreateUnit(int type, int team, int x, int y, int facing, bool noId) override;
  void DestroyUnitObject(world::UNITINFO& unit) override;
  void RemoveUnitLeavingRubble(world::UNITINFO& unit, bool leaveRubble) override;
  void ResetUnitUpdateLists() override;
  bool HasWorkLeftThisTurn(world::UNITINFO& unit) override;
};

}  // namespace game
