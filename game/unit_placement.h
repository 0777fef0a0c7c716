// Moving units between squares, testing where they may stand, and taking them out of the unit
// lists, as game flow does it for the world.
#pragma once

#include <cstdint>

namespace world {
class UNITINFO;
}  // namespace world

namespace game {

// Takes the unit out of the lists it was put in (its kind_lists), whatever its flags say now: a
// raised bridge, listed with the stationary units, leaves those.
void RemoveUnitFromKindLists(world::UNITINFO& unit);

// Moves the unit to world pixel (px, py): it leaves its second square and the square hash, moves
// with its screen rectangles, enters the hash at its new square, and a land, sea, air or
// stationary unit that is not ground cover takes its place in MapOrderedUnits. Scan maps are
// left to the caller.
void RelocateUnitToPixel(world::UNITINFO& unit, int px, int py);

// Moves the unit to the centre of square (x, y) (of its 2 x 2 footprint for a building), redrawn
// before and after; nothing when it stands there already. Scan maps are left to the caller: the
// build and placement markers that move so have no coverage.
void PlaceUnitAtSquare(world::UNITINFO& unit, int x, int y);

// Whether the unit could be placed on square (x, y) by the move-cost rule with `flags`, neither it
// nor its parent counting as standing in the way.
bool CanPlaceUnitAt(world::UNITINFO& unit, int x, int y, int flags);

}  // namespace game
