// Repair units and damaged units finding each other.
#pragma once

namespace core {
class SmartList;
}  // namespace core

namespace world {

class SquareReachability;
class UNITINFO;

// Of the damaged units of `repairer`'s team in `list` (hits left but fewer than their effective
// hits, no attack result awaited, on the map, not frozen though perhaps disabled, with an id, not
// moving), the nearest by squared distance that lies strictly nearer than `best` (any when `best`
// is null) and beside which a free square lies that the repair unit can enter and `reach`
// reaches. Answers `best` when none is nearer.
UNITINFO* FindNearestRepairTarget(const core::SmartList& list, const UNITINFO& repairer, UNITINFO* best,
                                  SquareReachability* reach);

}  // namespace world
