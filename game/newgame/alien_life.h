// The creatures of a new map: Snow Devils on the cold worlds, Knib groups, Hopper Seals and Eenok
// herds, more of each at the higher level of alien life.
#pragma once

namespace game {

// A group of `size` creatures of `type` from a random square: the first square of the creature's
// surface (water for Hopper Seals, land for the others) without a selectable unit, scanning
// columns from there (wrapping at the map's edges) and each column downwards; a group of two or
// more also needs the 3 x 3 block round that square of the surface and as many free squares of it
// there and on the rings round it (up to 9). An Eenok herd is an Eenok, (size - 1) / 3 more
// Eenoks and Baby Eenoks for the rest; a Knib group is size + 1 Knibs. Nothing when no square
// passes within the whole map.
void PlaceCreatureGroup(int type, int size);

// The creatures of level 1 or 2 (the setting alien_life).
void PlaceAlienLife(int level);

}  // namespace game
