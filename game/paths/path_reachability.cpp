// Reachable squares.
#include "game/paths/path_reachability.h"

#include "game/grid/byte_map.h"
#include "game/paths/path_cost_map.h"
#include "game/paths/path_fill.h"
#include "game/threat/threat_filters.h"
#include "world/unit.h"
#include "world/unit_flags.h"

namespace game {

// Only the start square is settled here; the flood waits for the first question. A unit that is
// off the map inside a carrier starts from the carrier's square.
PathReachability::PathReachability(world::UNITINFO& unit, uint32_t flags, int danger,
                                   int carrierType)
    : start_{unit.grid_x, unit.grid_y},
      unit_(&unit),
      flags_(flags),
      danger_(danger),
      carrierType_(carrierType) {
  const auto* carrier = static_cast<const world::UNITINFO*>(unit.parent_unit.Get());
  if ((unit.status & world::kStatusOffMap) != 0 && carrier != nullptr) {
    start_ = {carrier->grid_x, carrier->grid_y};
  }
}

PathReachability::~PathReachability() = default;

// Builds the cost map, opens the start squares, merges the carrier's costs if there is a carrier
// type, and fills last, so that the fill spreads over the finished costs.
void PathReachability::FillFloodMap() {
  auto& unit = *static_cast<world::UNITINFO*>(unit_.Get());
  flood_ = std::make_unique<ByteMap>();
  ByteMap& map = *flood_;
  FillPathCostMap(unit, map, flags_, danger_, 0, 0, map.Width(), map.Height());
  // There is nothing to fill from. flood_ is set already, so later questions do not build the map
  // again.
  if (!map.Contains(start_.x, start_.y)) {
    return;
  }
  // The start and, for a unit inside a large carrier, the carrier's other squares are passable:
  // cost 1. The fill then marks them reached with everything it reaches from them.
  map.Cell(start_.x, start_.y) = 1;
  const auto* carrier = static_cast<const world::UNITINFO*>(unit.parent_unit.Get());
  if ((unit.status & world::kStatusOffMap) != 0 && carrier != nullptr &&
      (carrier->flags & world::kBuilding) != 0) {
    // A building carrier covers two by two squares: one at (10, 20) opens x 10 to 11 and y 20 to
    // 21, as far as they lie on the map.
    for (int x = carrier->grid_x; x < carrier->grid_x + 2; ++x) {
      for (int y = carrier->grid_y; y < carrier->grid_y + 2; ++y) {
        if (map.Contains(x, y)) {
          map.Cell(x, y) = 1;
        }
      }
    }
  }
  if (carrierType_ >= 0 && world::IsUnitType(carrierType_) &&
      (unit.flags & world::kMobileLandUnit) != 0) {
    // Never placed: it stands for the carrier's movement only, and enters no list or table.
    const core::SmartPointer carrierUnit =
        new world::UNITINFO(carrierType_, unit.team, world::kNoUnitId, 0);
    ByteMap carrierCosts(map.Width(), map.Height());
    FillPathCostMap(*static_cast<world::UNITINFO*>(carrierUnit.Get()), carrierCosts,
                    kPathEnemiesBlock, kAvoidAnyThreat, 0, 0, map.Width(), map.Height());
    MergeCarrierCosts(map, carrierCosts);
  }
  PathFill(map).Fill(start_.x, start_.y);
}

// The flood is kept as first made, so changes on the map after the first question do not alter the
// answers of this object.
bool PathReachability::IsReachable(uint32_t square) {
  if (flood_ == nullptr) {
    FillFloodMap();
  }
  const world::Point at = world::UnpackSquare(square);
  if (!flood_->Contains(at.x, at.y)) {
    return false;
  }
  const uint8_t cell = flood_->At(at.x, at.y);
  // A square that was reached but that only the carrier enters does not count.
  return (cell & kPathReached) != 0 && (cell & kPathOnlyCarrierEnters) == 0;
}

}  // namespace game
