// What the world model asks of the computer player: its per-team tables, its rules on units and
// the reminders that wake its tasks.
#pragma once

#include <cstdint>

#include "world/services.h"

namespace world {

class UNITINFO;

class AiServices {
 public:
  virtual ~AiServices() = default;

  // Empties the team's purchase list (ComputerPurchaseList).
  virtual void ClearPurchaseList(int /*team*/) {}
  // Clears the team's unit-type counts and buildable flags (TeamUnitCounts::Clear).
  virtual void ClearUnitCounts(int /*team*/) {}
  // Counts one more unit of the type for the team (TeamUnitCounts::AddUnit).
  virtual void AddUnitCount(int /*team*/, int /*type*/) {}
  // The team's units of the type as counted (TeamUnitCounts).
  virtual int UnitCount(int /*team*/, int /*type*/) { return 0; }
  // Counts one unit of the type less for the team (TeamUnitCounts::RemoveUnit).
  virtual void RemoveUnitCount(int /*team*/, int /*type*/) {}
  // Refills the team's researchTargets from its upgrade plan; asked before a computer team
  // chooses a research topic.
  virtual void PlanComputerUpgrades(int /*team*/) {}
  // Whether building `type` for the team at square (x, y) starts a mine: always for the mining
  // stations (types 28 and 64); for the platforms (19 and 81) when a deposit the team surveyed
  // lies within one square. Without a computer player only the mining stations are known.
  virtual bool CheckDepositSite(int type, int /*team*/, int /*x*/, int /*y*/) { return type == 28 || type == 64; }

  // Whether a task may give the unit its next order: it has hits, an id and stands on the map,
  // the game is not in its end phase, its state is not 45, and it awaits orders or has ended a
  // move (order 2 or 22 in state 1).
  virtual bool CanUnitTakeOrders(const UNITINFO& unit);
  // Queues a move-finished reminder for the unit's top task, on the urgent or the normal queue,
  // unless one is pending (AI flag 0x100).
  virtual void QueueMoveFinished(UNITINFO& /*unit*/, bool /*urgent*/) {}
  // Queues a retreat check for a unit of a computer team (or of a human team that moves its
  // units itself), unless one is pending (AI flag 0x200).
  virtual void QueueRetreatCheck(UNITINFO& /*unit*/) {}
  // Renews what the unit projects on the team's threat map from its packed square
  // (UnitThreatRecord::Update).
  virtual void UpdateThreatRecord(UNITINFO& /*unit*/, uint32_t /*square*/, int /*team*/) {}
  // The team's computer player has the packed square searched for mines.
  virtual void MarkAISquareMineChecked(uint32_t /*square*/, int /*team*/) {}
  // The team's scan coverage reached the packed square: its computer player counts it explored.
  virtual void MarkAISquareExplored(uint32_t /*square*/, int /*team*/) {}
  // The team's scan coverage left the packed square: its computer player forgets a strong
  // suspicion of a mine there.
  virtual void ResetAISquareMineCheck(uint32_t /*square*/, int /*team*/) {}
  // Non-zero when the team's computer player treats the other team (0 to 6) as hostile. Without a
  // computer player no team has relations: 0.
  virtual int GetTeamRelation(int /*team*/, int /*other*/) { return 0; }
  // Takes what the unit projects off the team's threat map (UnitThreatRecord::Remove).
  virtual void RemoveThreatRecord(UNITINFO& /*unit*/, int /*team*/) {}
  // The spotting team's computer player records the enemy unit; every task is told.
  virtual void NotifyAIUnitSpotted(UNITINFO& /*unit*/, int /*team*/) {}
  // Each other computer team that spotted the unit notes its square in its mine-check values.
  virtual void NoteAIUnitOnSquare(UNITINFO& /*unit*/) {}
  // Queues a threat-update reminder for the unit, unless one is pending (AI flag 0x400).
  virtual void QueueThreatUpdate(UNITINFO& /*unit*/) {}
  // Every computer player and task forgets a unit that left its team.
  virtual void NotifyAIUnitRemoved(UNITINFO& /*unit*/) {}
  // A unit came into play for its team (made or captured): the team's computer player counts it.
  virtual void NotifyAIUnitAdded(UNITINFO& /*unit*/) {}
  // Whether a computer team's unit may attack the target, by the team's relation to the
  // target's team. Without a computer player every attack is allowed.
  virtual bool IsAIAttackAllowed(UNITINFO& /*unit*/, UNITINFO& /*target*/) { return true; }
  // The team's computer player is busy this frame; the label says why and changes nothing.
  virtual void SetComputerPlayerBusy(const char* /*label*/, int /*team*/) {}
  // A new frame step: no computer player is busy yet.
  virtual void ClearComputerPlayersBusy() {}
  // Switches the team's generators on or off so that its power meets its needs, before the
  // power's fuel is burnt.
  virtual void BalanceTeamPower(int /*team*/) {}
  // A creature that joined the neutral side sets out on its own (an automatic survey task).
  virtual void StartAutoSurvey(UNITINFO& /*unit*/) {}
  // A debug view: the viewing team's threat marks drawn over the main map view.
  virtual void DrawThreatOverlay() {}
};

}  // namespace world
