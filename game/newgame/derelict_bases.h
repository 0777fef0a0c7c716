// The derelict alien bases of a new map, away from the teams' starts, with their defenders.
#pragma once

namespace game {

// The cost of a unit type for the neutral team: its turns times its cost per turn.
int NeutralUnitCost(int type);

// One derelict base near (x, y): on the nearest square at least 16 squares from every playing
// team's start square whose 2 x 2 site lies on the map clear of air-only squares, a Material
// Harvester, Light Breeder or Heavy Breeder (64 to 66) of the neutral team, bridges on the water
// and coast up to three squares away along the four straight directions, and defenders bought
// with `value` on the free land and water squares around it. Nothing without a site.
void PlaceDerelictBase(int x, int y, int value);

// Derelict bases on a staggered grid spaced by `separation`, each with defenders worth `value`;
// nothing when the value is 0 or less.
void PlaceDerelictBases(int separation, int value);

}  // namespace game
