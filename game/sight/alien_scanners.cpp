// Spawn, psi-spawn and command coverage.
#include "game/sight/alien_scanners.h"

#include "game/sight/coverage_count.h"
#include "world/map_hash_table.h"
#include "world/player_map_grids.h"
#include "world/point.h"
#include "world/unit.h"
#include "world/unit_flags.h"
#include "world/unit_type_ids.h"

namespace game {
namespace {

// The pointer must hold a unit, as nothing is checked here; the scanners fill theirs from a
// reference when they are built.
world::UNITINFO& UnitOf(const core::SmartPointer& pointer) {
  return *static_cast<world::UNITINFO*>(pointer.Get());
}

uint32_t UnitSquare(const core::SmartPointer& pointer) {
  const world::UNITINFO& unit = UnitOf(pointer);
  return world::PackSquare(unit.grid_x, unit.grid_y);
}

// The grid's cell of the square, or null when the grid does not reach it.
uint8_t* CellOf(world::ByteGrid& grid, uint32_t square) {
  const world::Point at = world::UnpackSquare(square);
  return at.x < grid.Width() && at.y < grid.Height() ? &grid.Cell(at.x, at.y) : nullptr;
}

// The team's units on the square.
template <typename Action>
void ForTeamUnitsOn(uint32_t square, int team, Action action) {
  const world::Point at = world::UnpackSquare(square);
  // The next node is read after the action has run, so an action must not take units off the
  // square. The ones used here only set a status bit or collect the unit.
  for (core::ListNode* node = world::mapHashTable.FindAt(at.x, at.y); node != nullptr;
       node = node->Next()) {
    world::UNITINFO* unit = world::ListUnit(node);
    if (unit->team == team) {
      action(*unit);
    }
  }
}

}  // namespace

// Team and grid are fixed here, while the square is read when Run starts. Coverage must therefore
// be taken off while the unit still has the team and square it was added with.
DecreaseSpawnClass::DecreaseSpawnClass(world::UNITINFO& unit)
    : unit_(&unit), team_(unit.team), grid_(world::playerMapGrids[unit.team].spawn) {}

// Scan reaches the virtual VisitSquare, so the increasing class inherits this Run and changes only
// the direction of the count.
void DecreaseSpawnClass::Run() { Scan(UnitSquare(unit_), kSpawnRadius, false); }

void DecreaseSpawnClass::RefreshSpawns(uint32_t square, int count, int first) {
  // Outside this window the bonus does not change. Taking off with first = 1, a count going from 7
  // to 6 is skipped because the bonus stops growing at 6, while 6 to 5 refreshes.
  if (count < first || count > first + 4) {
    return;
  }
  ForTeamUnitsOn(square, team_, [](world::UNITINFO& unit) {
    if (unit.unit_type == world::kSpawn) {
      unit.status |= world::kStatusRefresh;
    }
  });
}

void DecreaseSpawnClass::VisitSquare(uint32_t square, int32_t, int32_t) {
  if (uint8_t* cell = CellOf(grid_, square)) {
    RefreshSpawns(square, CountDown(*cell), 1);
  }
}

void IncreaseSpawnClass::VisitSquare(uint32_t square, int32_t, int32_t) {
  if (uint8_t* cell = CellOf(grid_, square)) {
    // Adding shifts the window by one: 5 to 6 refreshes, 6 to 7 does not, and neither does the
    // first coverage, 0 to 1.
    RefreshSpawns(square, CountUp(*cell), 2);
  }
}

DecreasePsiSpawnClass::DecreasePsiSpawnClass(world::UNITINFO& unit)
    : unit_(&unit), team_(unit.team), grid_(world::playerMapGrids[unit.team].psiSpawn) {}

void DecreasePsiSpawnClass::Run() {
  Scan(UnitSquare(unit_), kPsiSpawnRadius, false);
  // Stealth changes only once the scan has finished with the grid and the squares. Adds() picks
  // the direction, so both classes share this loop. The list is not emptied afterwards, so a
  // scanner object is meant for one Run.
  for (core::ListNode* node = spawns_.Head(); node != nullptr; node = node->Next()) {
    world::ListUnit(node)->SetStealthy(Adds());
  }
}

void DecreasePsiSpawnClass::CollectSpawns(uint32_t square) {
  ForTeamUnitsOn(square, team_, [this](world::UNITINFO& unit) {
    if (unit.unit_type == world::kSpawn) {
      spawns_.PushBack(&unit);
    }
  });
}

void DecreasePsiSpawnClass::VisitSquare(uint32_t square, int32_t, int32_t) {
  uint8_t* cell = CellOf(grid_, square);
  // Only the last coverage going matters: at 2 to 1 another source still covers the square, and
  // its Spawns keep their stealth.
  if (cell != nullptr && CountDown(*cell) == 0) {
    CollectSpawns(square);
  }
}

void IncreasePsiSpawnClass::VisitSquare(uint32_t square, int32_t, int32_t) {
  uint8_t* cell = CellOf(grid_, square);
  // Only the step from 0 to 1 collects; at higher counts the Spawns here were already covered.
  if (cell != nullptr && CountUp(*cell) == 1) {
    CollectSpawns(square);
  }
}

DecreaseCommandClass::DecreaseCommandClass(world::UNITINFO& unit)
    : unit_(&unit), team_(unit.team), grid_(world::playerMapGrids[unit.team].command) {}

void DecreaseCommandClass::Run() { Scan(UnitSquare(unit_), kCommandRadius, false); }

void DecreaseCommandClass::RefreshCommanded(uint32_t square) {
  ForTeamUnitsOn(square, team_, [](world::UNITINFO& unit) {
    // The type is judged by its flag bit, not by a list of unit types, so any type carrying the
    // bit is refreshed.
    if ((unit.type_flags2 & kTakesCommandBonus) != 0) {
      unit.status |= world::kStatusRefresh;
    }
  });
}

void DecreaseCommandClass::VisitSquare(uint32_t square, int32_t, int32_t) {
  uint8_t* cell = CellOf(grid_, square);
  // The command bonus depends on being covered at all, not on how often, so counts that stay above
  // 0 refresh nothing.
  if (cell != nullptr && CountDown(*cell) == 0) {
    RefreshCommanded(square);
  }
}

void IncreaseCommandClass::VisitSquare(uint32_t square, int32_t, int32_t) {
  uint8_t* cell = CellOf(grid_, square);
  if (cell != nullptr && CountUp(*cell) == 1) {
    RefreshCommanded(square);
  }
}

}  // namespace game
