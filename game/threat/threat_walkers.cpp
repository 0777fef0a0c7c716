// Writing footprints into the grids.
#include "game/threat/threat_walkers.h"

#include "game/threat/threat_grids.h"
#include "world/ai_services.h"
#include "world/map_hash_table.h"
#include "world/point.h"
#include "world/unit.h"

namespace game {

// Writes footprint parts into the grids one visited square at a time and asks units of the watched
// team to consider a retreat. The count and threat walkers look at a cell before they change it,
// so checks are queued only where it held 0.
void QueueRetreatChecksAt(uint32_t square, int team, uint32_t mask) {
  const world::Point at = world::UnpackSquare(square);
  for (core::ListNode* node = world::mapHashTable.FindAt(at.x, at.y); node != nullptr;
       node = node->Next()) {
    world::UNITINFO* unit = world::ListUnit(node);
    if (unit->team == team && (unit->flags & mask) != 0) {
      world::Services<world::AiServices>().QueueRetreatCheck(*unit);
    }
  }
}

void DefenseChangeClass::VisitSquare(uint32_t square, int32_t groundSlope, int32_t targetSlope) {
  const world::Point at = world::UnpackSquare(square);
  if (targetSlope >= groundSlope && grid_.Contains(at.x, at.y)) {
    int16_t& cell = grid_.Cell(at.x, at.y);
    cell = static_cast<int16_t>(cell + value_);
  }
}

void CombatChangeClass::VisitSquare(uint32_t square, int32_t groundSlope, int32_t targetSlope) {
  const world::Point at = world::UnpackSquare(square);
  // This has to precede the base class call, which changes the count: going from 0 to 1 queues
  // checks, going from 1 to 2 does not.
  if (targetSlope >= groundSlope && grid_.Contains(at.x, at.y) && grid_.Cell(at.x, at.y) == 0) {
    QueueRetreatChecksAt(square, watchedTeam_, mask_);
  }
  DefenseChangeClass::VisitSquare(square, groundSlope, targetSlope);
}

void ThreatChangeClass::VisitSquare(uint32_t square, int32_t, int32_t) {
  const world::Point at = world::UnpackSquare(square);
  if (!grid_.Contains(at.x, at.y)) {
    return;
  }
  ThreatCell& cell = grid_.Cell(at.x, at.y);
  // A removal that brings the sum from 20 back to 0 queues nothing, as the test sees the 20.
  if (cell.sum == 0) {
    QueueRetreatChecksAt(square, watchedTeam_, mask_);
  }
  cell.sum += sum_;
  cell.weight += weight_;
}

}  // namespace game
