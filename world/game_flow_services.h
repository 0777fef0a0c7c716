// What the world model asks of game flow: threat maps, unit creation, paths, victory bookkeeping.
#pragma once

#include <cstdint>
#include <string>

#include "world/services.h"

namespace world {

class UNITINFO;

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
  // Takes the unit out of the game: selection, groups, lists, hash tables, links, tasks and the
  // deposit it mines. A square list may be walked meanwhile through a held node cursor.
  virtual void DestroyUnitObject(UNITINFO& /*unit*/) {}
  // The unit's type group's answer to whether work is left for it this turn.
  virtual bool HasWorkLeftThisTurn(UNITINFO& /*unit*/) { return false; }
  // Drops the unit's queued and current path requests; nothing when none is pending.
  virtual void CancelPathRequestsForUnit(UNITINFO& /*unit*/) {}
  // Unless fire is disabled, lets enemies fire back at the unit (its team's reaction list).
  virtual void QueueUnitForReaction(UNITINFO& /*unit*/) {}
  // A new unit of the type for the team with the given parent, placed on square (x, y); null
  // when none could be made.
  virtual UNITINFO* CreateUnitAt(int /*type*/, int /*team*/, int /*x*/, int /*y*/, UNITINFO* /*parent*/) {
    return nullptr;
  }
  // Empties the per-team unit lists of the unit update and its pending list; a loaded game's
  // units are read after it.
  virtual void ResetUnitUpdateLists() {}
  // Clears the per-team victory counters; campaign games load their mission goals, scenarios
  // clear their goal lists.
  virtual void ResetVictoryStatistics() {}
};

}  // namespace world
