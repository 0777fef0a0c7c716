// What a square costs a unit type to enter, and whether a unit in the way will make room.
#pragma once

#include <cstdint>

namespace world {

// GetSquareMoveCost's flag bits.
constexpr uint32_t kMoveOtherTeamsBlock = 0x01;  // mobile units of other teams block
constexpr uint32_t kMoveEveryTeamBlocks = 0x02;  // mobile units of every team block
constexpr uint32_t kMoveBridgeState = 0x08;      // a raised bridge is water, a lowered one land
constexpr uint32_t kMoveCountUnknown = 0x10;     // units the team does not know of count too
constexpr uint32_t kMoveAnyMapSquare = 0x20;     // every map square costs the normal 4
constexpr uint32_t kMoveCountIdless = 0x40;      // units without an id count too

// Move costs; 0 is a square the type may not enter.
constexpr int16_t kMoveCostRoad = 2;
constexpr int16_t kMoveCostNormal = 4;
constexpr int16_t kMoveCostRough = 6;
constexpr int16_t kMoveCostWading = 12;  // a land unit in water

// The cost for a unit of `type` of `team` to enter square (x, y): 0 off the map, for a number
// that is no type or no team, for a surface the type's terrain mask lacks and for a square something blocks.
int16_t GetSquareMoveCost(int type, int team, int x, int y, uint32_t flags);

// A unit coming from square (fromX, fromY) finds (x, y) taken: 1 when the square will come free
// (its land or sea unit is moving on, and not toward the asker; or a bridge there is raised, or
// lowered when `lower` is set, to let it by), 0 when it stays blocked.
int RequestSquareClear(int fromX, int fromY, int x, int y, bool lower);

}  // namespace world
