// The scanners that write a footprint into a team's threat map, square by square.
#pragma once

#include <cstdint>

#include "game/sight/line_of_sight.h"

namespace game {

class IntGrid;
class ShortGrid;

// Unit flag masks of the units whose retreat a threat concerns.
constexpr uint32_t kAirTargets = 0x40;       // mobile_air_unit
constexpr uint32_t kSurfaceTargets = 0x180;  // mobile_land_unit | mobile_sea_unit

// Adds a value to each square it sees (one that higher ground on its ray does not hide).
// Strength cells are 16-bit and add modulo 2^16, so that a removal undoes an addition exactly.
class DefenseChangeClass : public LineOfSightClass {
 public:
  DefenseChangeClass(ShortGrid& grid, int16_t value) : grid_(grid), value_(value) {}
  void VisitSquare(uint32_t square, int32_t groundSlope, int32_t targetSlope) override;

 protected:
  ShortGrid& grid_;
  int16_t value_;
};

// The same on a count grid; a square that no count covered yet makes each unit of the watched
// team standing there whose flags meet the mask check whether it should retreat.
class CombatChangeClass : public DefenseChangeClass {
 public:
  CombatChangeClass(ShortGrid& grid, int16_t value, int watchedTeam, uint32_t mask)
      : DefenseChangeClass(grid, value), watchedTeam_(watchedTeam), mask_(mask) {}
  void VisitSquare(uint32_t square, int32_t groundSlope, int32_t targetSlope) override;

 private:
  int watchedTeam_;
  uint32_t mask_;
};

// Adds a sum and a weight to every square within the radius, heights or not; a square whose sum
// was 0 queues the retreat checks as CombatChangeClass does.
class ThreatChangeClass : public LineOfSightClass {
 public:
  ThreatChangeClass(IntGrid& grid, int32_t sum, int32_t weight, int watchedTeam, uint32_t mask)
      : grid_(grid), sum_(sum), weight_(weight), watchedTeam_(watchedTeam), mask_(mask) {}
  void VisitSquare(uint32_t square, int32_t groundSlope, int32_t targetSlope) override;

 private:
  IntGrid& grid_;
  int32_t sum_;
  int32_t weight_;
  int watchedTeam_;
  uint32_t mask_;
};

// Each unit of the team on the packed square whose flags meet the mask is asked to consider a
// retreat.
void QueueRetreatChecksAt(uint32_t square, int team, uint32_t mask);

}  // namespace game
