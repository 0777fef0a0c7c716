// What the world model asks of game flow: threat maps, unit creation, paths, victory bookkeeping.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/smart_object.h"
#include "world/services.h"

namespace world {

class UNITINFO;

// Victory events of units (OnUnitEventForVictory). Sent to the victory rules: never renumber.
constexpr int kEventUnitLost = 1;
constexpr int kEventUnitBuilt = 2;
constexpr int kEventUnitCaptured = 3;  // taken over by another team (a steal, an infiltration)
constexpr int kEventUnitReturned = 4;  // back to its original team
constexpr int kEventUnitDisabled = 5;
constexpr int kEventUnitEnabled = 6;  // no longer disabled
constexpr int kEventUnitFrozen = 7;
constexpr int kEventUnitThawed = 8;
constexpr int kEventUnitEnteredCarrier = 9;  // into a carrier or building
constexpr int kEventUnitLeftCarrier = 10;

// Game flow's answer to which squares a unit can reach.
class SquareReachability {
 public:
  virtual ~SquareReachability() = default;
  virtual bool IsReachable(uint32_t square) = 0;
};

class GameFlowServices {
 public:
  virtual ~GameFlowServices() = default;

  // Sets up a team's threat map for the current map size (ThreatMap::Init).
  virtual void InitThreatMap(int /*team*/) {}
  // Loads the unit's type graphics once and gives the unit its type group's handler table and
  // its type's sound table.
  virtual void SetUnitTypeTables(UNITINFO& /*unit*/) {}
  // The folder of the game's data files, world files among them: empty (the current folder) or
  // ending in a separator.
  virtual std::string ProgramFolder() { return {}; }

  // Whether the terrain between two packed squares, at the heights of their centres, lets a shot
  // of the unit type through. Without line-of-sight rules nothing blocks.
  virtual bool IsLineOfFireClear(uint32_t /*from*/, int16_t /*fromHeight*/, uint32_t /*to*/,
                                 int16_t /*toHeight*/, int /*type*/) {
    return true;
  }
  // Adds (or removes) the unit's radar, sonar, agent, spawn, psi-spawn and command coverage on
  // its team's maps at its square.
  virtual void UpdateUnitScanMaps(UNITINFO& /*unit*/, bool /*add*/) {}
  // Adds (or removes) the unit's weapon range on its team's attack map, which range shading
  // shows.
  virtual void UpdateUnitAttackMap(UNITINFO& /*unit*/, bool /*add*/) {}
  // Takes the unit out of the game: selection, groups, lists, hash tables, links, tasks and the
  // deposit it mines. A square list may be walked meanwhile through a held node cursor.
  virtual void DestroyUnitObject(UNITINFO& /*unit*/) {}
  // Takes the unit out of the global unit lists of its kind, chosen by its flags as
  // AddUnitToLists chose them.
  virtual void RemoveUnitFromKindLists(UNITINFO& /*unit*/) {}
  // Moves the unit to world pixel (x, y) with its square hash entries and its place in the map
  // order; coverage is the caller's.
  virtual void RelocateUnitToPixel(UNITINFO& /*unit*/, int /*x*/, int /*y*/) {}
  // Starts the scaling order (18) in `state` (29 growing out, 30 shrinking in) with its sound.
  virtual void StartScaling(UNITINFO& /*unit*/, int /*state*/) {}
  // A ground path of one step (dx, dy) from the unit's square; null when none can be made.
  virtual core::SmartPointer MakeOneStepPath(UNITINFO& /*unit*/, int /*dx*/, int /*dy*/) {
    return nullptr;
  }
  // Takes the unit and the units it holds out of the game (DestroyUnitWithRubble); with
  // leaveRubble a unit on a land site that neither hovers nor walks leaves rubble holding half its
  // build cost (a creature a little, a mine none).
  virtual void RemoveUnitLeavingRubble(UNITINFO& /*unit*/, bool /*leaveRubble*/) {}
  // The unit's type group's answer to whether work is left for it this turn.
  virtual bool HasWorkLeftThisTurn(UNITINFO& /*unit*/) { return false; }
  // Drops the unit's queued and current path requests; nothing when none is pending.
  virtual void CancelPathRequestsForUnit(UNITINFO& /*unit*/) {}
  // Unless fire is disabled, lets enemies fire back at the unit (its team's reaction list).
  virtual void QueueUnitForReaction(UNITINFO& /*unit*/) {}
  // Empties the per-team reaction lists and the firing list (ResetOrderLists); a loaded game's
  // units are read after it.
  virtual void ResetUnitUpdateLists() {}
  // Clears the per-team victory counters; campaign games load their mission goals, scenarios
  // clear their goal lists.
  virtual void ResetVictoryStatistics() {}

  // A new unit of the type for the team on square (x, y) facing `facing` (the image variant of a
  // marker), in the lists and the square hash; with noId it has no id (0xFFFF) and takes no
  // serial number. Null when none could be made.
  virtual UNITINFO* CreateUnit(int /*type*/, int /*team*/, int /*x*/, int /*y*/, int /*facing*/, bool /*noId*/) {
    return nullptr;
  }
  // Victory bookkeeping of a unit event (kEventUnitLost ...); `other` is the attacker or the unit
  // itself.
  virtual void OnUnitEventForVictory(int /*team*/, UNITINFO& /*unit*/, UNITINFO* /*other*/, int /*kind*/) {}
  // The damage of one hit: the attacker's effective attack scaled by the roll (50 is full
  // strength) and by the distance from the shot's centre in squares, less what the target's
  // shields absorb and its armor turns away.
  virtual int16_t ComputeDamage(const UNITINFO& /*attacker*/, const UNITINFO& /*target*/, int /*distance*/,
                                int /*roll*/) {
    return 0;
  }
  // The direction 0 to 7 (0 north, clockwise) of a square offset.
  virtual int DirectionFromDelta(int /*dx*/, int /*dy*/) { return 0; }
  // The facing 0 to 15 of a projectile of the type flying along the offset (0 to 31 for the type
  // whose pictures have 32 facings; always 0 for the plasma balls).
  virtual int ProjectileFacing(int /*dx*/, int /*dy*/, int /*type*/) { return 0; }
  // The first tree-cover unit in play on the square, or null.
  virtual UNITINFO* FindUnitAtSquare(int /*x*/, int /*y*/) { return nullptr; }
  // Whether some unit of the team lies within the unit's range where the unit could hit it.
  virtual bool CanThreatenTeam(UNITINFO& /*unit*/, int /*team*/) { return false; }
  // The nearest enemy within 3 squares that a lightning bolt may jump to next, or null.
  virtual UNITINFO* FindLightningTarget(UNITINFO& /*bolt*/) { return nullptr; }
  // The unit pays movement points (nothing in real-time play): its speed falls by the cost, a
  // running group move's group speed too but not below 1, and a unit that may not move after
  // firing keeps no more shots than its movement left allows.
  virtual void SpendUnitMovePoints(UNITINFO& /*unit*/, int /*cost*/) {}
  // Which squares the unit can reach at all (mode 1 or 2 of the path finder's flood fill); null
  // when no answer can be given, which callers take as every square reachable.
  virtual std::unique_ptr<SquareReachability> MakePathReachability(UNITINFO& /*unit*/, int /*mode*/) {
    return nullptr;
  }
  // Queues a path request toward the unit's target square (for order 25 the square of its first
  // link unit) in mode 0 to 2: 1 once queued; 0 when the target lies off the map, after the move
  // was cancelled (and the cancel sent to the other players).
  virtual int RequestPath(UNITINFO& /*unit*/, int /*mode*/, int /*flag*/) { return 0; }
  // A new air path from the aircraft to its target square (or next waypoint); null when it is
  // there already.
  virtual core::SmartPointer MakeAirPath(UNITINFO& /*unit*/) { return nullptr; }
  // Whether the unit could be placed on square (x, y) by the move-cost rule with `flags`, and
  // moving it there (the build placement and the placement menu's unit).
  virtual bool CanPlaceUnitAt(UNITINFO& /*unit*/, int /*x*/, int /*y*/, int /*flags*/) {
    return false;
  }
  virtual void PlaceUnitAtSquare(UNITINFO& /*unit*/, int /*x*/, int /*y*/) {}
  // The finished unit of a selected factory asks for its way out to square (x, y).
  virtual void RequestFactoryExitPath(UNITINFO& /*unit*/, int /*x*/, int /*y*/) {}
  // Whether a path request of the unit is queued or being served.
  virtual bool IsPathRequestQueued(UNITINFO& /*unit*/) { return false; }
};

}  // namespace world
