// The path finder's cost map: per square of the map, what it costs a unit to enter it, and the
// marks a search or a flood fill leaves there.
//
// A cost-map byte: bits 0-3 the move cost in quarter points (0: the unit may not enter); 0x10 an
// end square of the running search; 0x20 reached by the flood fill; 0x40 the request's carrier
// may not enter; 0x80 only the carrier may enter (the cost is then three times the carrier's).
#pragma once

#include <cstdint>

#include "world/player_map_grids.h"

namespace world {
class UNITINFO;
}  // namespace world

namespace game {

class PathRequest;

constexpr uint8_t kPathCostBits = 0x0F;
constexpr uint8_t kPathEndSquare = 0x10;
constexpr uint8_t kPathReached = 0x20;
constexpr uint8_t kPathCarrierCannotEnter = 0x40;
constexpr uint8_t kPathOnlyCarrierEnters = 0x80;

// A request's flags: squares of seen enemy units are blocked; squares of all seen units are.
constexpr uint32_t kPathEnemiesBlock = 1;
constexpr uint32_t kPathAllUnitsBlock = 2;

// Planned costs, in quarter points. They differ from the costs a step pays (GetSquareMoveCost):
// only the route chosen depends on them.
constexpr uint8_t kPlanRoad = 2;
constexpr uint8_t kPlanNormal = 4;
constexpr uint8_t kPlanSlow = 8;
constexpr uint8_t kPlanWading = 12;

// A diagonal step costs half as much again, truncated.
constexpr int DiagonalCost(int cost) { return cost * 3 / 2; }

// Fills the map (the size of the world map) with the unit's costs: terrain by the unit's terrain
// mask (a factory's by what it builds), the ground cover it has seen (platforms, bridges, other
// teams' mines, roads and slabs, tapes), units by `flags`, buildings, and with a danger level
// above 0 the threat filter over the rectangle (right and bottom exclusive). Aircraft and the
// aircraft factories cost 4 everywhere but where units fly.
void FillPathCostMap(const world::UNITINFO& unit, world::ByteGrid& map, uint32_t flags, int danger,
                     int left, int top, int right, int bottom);

// Merges a carrier's costs into a unit's: where the carrier may not go, the carrier-cannot-enter
// bit; where only the carrier may go, three times its cost (at most 15) and the carrier-only bit.
void MergeCarrierCosts(world::ByteGrid& map, const world::ByteGrid& carrierCosts);

// Fills `map` for the request: around the box of the start and the goal, the unit's costs (and
// its carrier's), the start passable, and the goal as the request's options want it.
void PreparePathCostMap(const PathRequest& request, world::ByteGrid& map);

}  // namespace game
