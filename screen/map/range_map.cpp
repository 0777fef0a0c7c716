// The range map and the units whose ranges it shows.
#include "screen/map/range_map.h"

#include <algorithm>
#include <limits>

#include "core/smart_list.h"
#include "world/game_flow_services.h"
#include "world/screen_state.h"
#include "world/services.h"
#include "world/team_info.h"
#include "world/unit.h"
#include "world/unit_flags.h"
#include "world/unit_lists.h"
#include "world/unit_values.h"

namespace screen {
namespace {

// Counts for each square how many shown weapon ranges cover it, and chooses the units whose ranges
// count. ComputeRangeMap empties the single shared map, then walks either the selected unit and
// its group or the viewing team's unit lists, and passes the units that IsRangeOverlayUnit accepts
// to the attack map update. Increase and Decrease report just the changes between 0 and 1, so a
// caller can tell when a square's state flips without keeping counts itself.
constexpr uint16_t kLargestCount = std::numeric_limits<uint16_t>::max();

bool IsPlayingTeam(int team) {
  if (team < 0 || team >= world::kPlayerTeams) {
    return false;
  }
  const uint8_t kind = world::teams[team].kind;
  return kind == world::kTeamLocalHuman || kind == world::kTeamComputer ||
         kind == world::kTeamRemoteHuman;
}

void AddRange(world::UNITINFO& unit) {
  world::Services<world::GameFlowServices>().UpdateUnitAttackMap(unit, true);
}

// Adds the ranges of the team's units of the list that count, never that of the unit being placed.
void AddTeamRanges(const core::SmartList& list, int team) {
  const core::SmartObject* placed = world::GameScreenState().PlacementUnit.Get();
  for (core::ListNode* node = list.Head(); node != nullptr; node = node->Next()) {
    auto* unit = static_cast<world::UNITINFO*>(node->payload.Get());
    if (unit != nullptr && unit != placed && unit->team == team && IsRangeOverlayUnit(*unit)) {
      AddRange(*unit);
    }
  }
}

}  // namespace

void RangeMap::Allocate(int width, int height) {
  width_ = std::max(width, 0);
  // A map without width gets height 0 too, so OnMap refuses every square while there are no cells.
  height_ = width_ > 0 ? std::max(height, 0) : 0;
  cells_.assign(static_cast<size_t>(width_) * height_, 0);
}

void RangeMap::Clear() { std::fill(cells_.begin(), cells_.end(), 0); }

uint16_t RangeMap::At(int x, int y) const {
  // With height 100, square (2, 5) is cell 2 * 100 + 5 = 205.
  return OnMap(x, y) ? cells_[static_cast<size_t>(x) * height_ + y] : 0;
}

bool RangeMap::Increase(int x, int y) {
  if (!OnMap(x, y)) {
    return false;
  }
  uint16_t& cell = cells_[static_cast<size_t>(x) * height_ + y];
  // One more would wrap 65535 to 0 and make a heavily covered square look out of range.
  if (cell == kLargestCount) {
    return false;
  }
  return ++cell == 1;
}

bool RangeMap::Decrease(int x, int y) {
  if (!OnMap(x, y)) {
    return false;
  }
  uint16_t& cell = cells_[static_cast<size_t>(x) * height_ + y];
  // Going below 0 would wrap to 65535 and leave the square in range.
  if (cell == 0) {
    return false;
  }
  return --cell == 0;
}

RangeMap& TileRangeMap() {
  static RangeMap map;
  return map;
}

bool IsRangeOverlayUnit(const world::UNITINFO& unit) {
  const world::UnitValues* values = unit.BaseValues();
  return (unit.flags & world::kSelectable) != 0 && (unit.flags & world::kGroundCover) == 0 &&
         IsPlayingTeam(unit.team) && unit.hits > 0 && values != nullptr && values->range != 0 &&
         (unit.status & (world::kStatusOffMap | world::kStatusDisabled | world::kStatusFrozen)) ==
             0;
}

bool IsSelectedOrInGroup(const world::UNITINFO& unit) {
  const auto* selected =
      static_cast<const world::UNITINFO*>(world::GameScreenState().SelectedUnit.Get());
  if (selected == nullptr || selected == &unit) {
    return true;
  }
  // Units share a group when they point to the same list; the null test keeps two ungrouped units
  // from matching.
  return selected->group_list != nullptr && selected->group_list == unit.group_list;
}

void ComputeRangeMap() {
  TileRangeMap().Clear();
  auto* selected = static_cast<world::UNITINFO*>(world::GameScreenState().SelectedUnit.Get());
  if (selected != nullptr) {
    if (IsRangeOverlayUnit(*selected)) {
      AddRange(*selected);
    }
    if (selected->group_list != nullptr) {
      for (core::ListNode* node = selected->group_list->Head(); node != nullptr;
           node = node->Next()) {
        auto* member = static_cast<world::UNITINFO*>(node->payload.Get());
        // The selected unit was handled above, so finding it in its own group must not count it
        // twice.
        if (member != nullptr && member != selected && IsRangeOverlayUnit(*member)) {
          AddRange(*member);
        }
      }
    }
    // A selection without any shown range leaves the map empty rather than falling back to the
    // team.
    return;
  }
  const int team = world::GameScreenState().ViewingTeam;
  AddTeamRanges(world::MobileUnits, team);
  AddTeamRanges(world::AirborneUnits, team);
  AddTeamRanges(world::StationaryUnits, team);
}

}  // namespace screen
