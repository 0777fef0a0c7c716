// A damaged unit calling the nearest free repair unit, and a repair unit looking for work.
#include "world/repair_calls.h"

#include <memory>

#include "core/smart_list.h"
#include "world/distances.h"
#include "world/game_flow_services.h"
#include "world/next_to_unit.h"
#include "world/team_info.h"
#include "world/unit.h"
#include "world/unit_lists.h"
#include "world/unit_orders.h"
#include "world/unit_type_ids.h"

namespace world {
namespace {

// Pairs damaged units with repair units of the same team, from either side: CallRepairUnit lets a
// damaged unit pick a repairer, and SeekRepairTarget lets a repairer pick a damaged unit. Both act
// only for a local human team, compare squared distances, demand a reachable free square beside
// the damaged unit, and finish in AssignRepair, which links the two and gives the repair order.
constexpr int32_t kAutoMoveSeekRepairs = 3;
constexpr int32_t kFarthest = 32767;

bool IsLocalHuman(int team) { return IsUnitTeam(team) && teams[team].kind == kTeamLocalHuman; }

bool IsOnMapWithId(const UNITINFO& unit) { return (unit.status & kStatusOffMap) == 0 && unit.id != kNoUnitId; }

// The repair unit takes the damaged unit as its work.
void AssignRepair(UNITINFO& repairer, UNITINFO& target) {
  repairer.parent_unit = &target;
  target.status &= static_cast<uint16_t>(~kStatusAwaitingRepair);
  repairer.ReplaceOrder(kOrderRepairing, 0);  // not a move: set and sent
}

}  // namespace

UNITINFO* FindNearestRepairTarget(const core::SmartList& list, const UNITINFO& repairer, UNITINFO* best,
                                  SquareReachability* reach) {
  // Starting from the distance of `best` lets a caller chain several lists and get the nearest
  // over all of them. Without one, a candidate must be nearer than 32767.
  int32_t bestDistance = best != nullptr ? UnitDistanceSquared(&repairer, best) : kFarthest;
  for (core::ListNode* node = list.Head(); node != nullptr; node = node->Next()) {
    UNITINFO* candidate = ListUnit(node);
    if (candidate->team != repairer.team || candidate->hits == 0 || candidate->hits >= candidate->effective_hits ||
        candidate->damage_pending != 0 || !IsOnMapWithId(*candidate) || (candidate->status & kStatusFrozen) != 0 ||
        IsMoveOrder(candidate->orders)) {
      continue;
    }
    const int32_t distance = UnitDistanceSquared(&repairer, candidate);
    int16_t x = 0;
    int16_t y = 0;
    // The cheap distance test comes first, so the ring around a candidate is searched only if it
    // could win. The square itself is dropped; only its existence matters here.
    if (distance < bestDistance && FindFreeSquareNextToUnit(repairer, *candidate, reach, x, y)) {
      best = candidate;
      bestDistance = distance;
    }
  }
  return best;
}

void UNITINFO::CallRepairUnit() {
  if (!IsLocalHuman(team)) {
    return;
  }
  const core::SmartPointer keep(this);
  // A repair unit standing in for the ones that may come, for the question which squares can be
  // reached from here. It never enters the lists or the square hash, so nothing is left behind.
  const core::SmartPointer probe(new UNITINFO(kRepairUnit, team, kNoUnitId, 0));
  auto& stand = *static_cast<UNITINFO*>(probe.Get());
  stand.grid_x = grid_x;
  stand.grid_y = grid_y;
  stand.x = x;
  stand.y = y;
  // One query from the damaged unit's own square serves every repairer in the loop, instead of one
  // query for each.
  const auto reach = Services<GameFlowServices>().MakePathReachability(stand, kNextToUnitReachMode);

  UNITINFO* nearest = nullptr;
  int32_t bestDistance = kFarthest;
  for (core::ListNode* node = MobileUnits.Head(); node != nullptr; node = node->Next()) {
    UNITINFO* repairer = ListUnit(node);
    // Only an idle repairer qualifies: it must be set to seek repairs, have the awaiting order,
    // and be neither disabled nor frozen.
    if (repairer->unit_type != kRepairUnit || repairer->team != team || repairer->auto_move != kAutoMoveSeekRepairs ||
        repairer->orders != kOrderAwaiting || repairer->damage_pending != 0 || repairer->hits == 0 ||
        !IsOnMapWithId(*repairer) || (repairer->status & (kStatusDisabled | kStatusFrozen)) != 0) {
      continue;
    }
    const int32_t distance = UnitDistanceSquared(repairer, this);
    int16_t freeX = 0;
    int16_t freeY = 0;
    // The strict comparison keeps the earlier unit on a tie: with distances 25, 9 and 9 the second
    // repairer is chosen.
    if (distance < bestDistance && FindFreeSquareNextToUnit(*repairer, *this, reach.get(), freeX, freeY)) {
      nearest = repairer;
      bestDistance = distance;
    }
  }
  if (nearest != nullptr) {
    AssignRepair(*nearest, *this);
  }
}

void UNITINFO::SeekRepairTarget() {
  // A repairer under a move order may still take work while its state is standing; in any other
  // state of a move it is left alone.
  if (auto_move != kAutoMoveSeekRepairs || !IsLocalHuman(team) || hits == 0 || !IsOnMapWithId(*this) ||
      (status & (kStatusDisabled | kStatusFrozen)) != 0 || state == kStateKilled ||
      (IsMoveOrder(orders) && state != kStateStanding)) {
    return;
  }
  const core::SmartPointer keep(this);
  const auto reach = Services<GameFlowServices>().MakePathReachability(*this, kNextToUnitReachMode);
  UNITINFO* target = FindNearestRepairTarget(MobileUnits, *this, nullptr, reach.get());
  // Passing the mobile result on means a stationary unit must be strictly nearer: with a mobile
  // unit at 16, a stationary one at 16 loses and one at 9 wins.
  target = FindNearestRepairTarget(StationaryUnits, *this, target, reach.get());
  if (target != nullptr) {
    AssignRepair(*this, *target);
  }
}

}  // namespace world
