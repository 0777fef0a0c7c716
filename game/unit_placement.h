// Moving units between squares and out of the unit lists, as game flow does it for the world.
#pragma once

namespace world {
class UNITINFO;
}  // namespace world

namespace game {

// Takes the unit out of the lists its flags chose, the first matching rule deciding: ground cover
// from GroundCoverUnits; a land or sea unit from MobileUnits and MapOrderedUnits; a stationary
// unit from StationaryUnits and MapOrderedUnits; an aircraft in flight from AirborneUnits, a
// landed one from MobileUnits and MapOrderedUnits; a projectile from ProjectileUnits.
void RemoveUnitFromKindLists(world::UNITINFO& unit);

// Moves the unit to world pixel (px, py): it leaves its second square and the square hash, moves
// with its screen rectangles, enters the hash at its new square, and a land, sea, air or
// stationary unit that is not ground cover takes its place in MapOrderedUnits. Scan maps are
// left to the caller.
void RelocateUnitToPixel(world::UNITINFO& unit, int px, int py);

}  // namespace game
