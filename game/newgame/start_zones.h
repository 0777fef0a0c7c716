// The rules a new game's start squares follow: the ground a base needs, and how close two teams'
// start squares may lie.
#pragma once

#include <cstdint>

namespace game {

// What CheckStartZones answers (the start states of world/start_records.h).
constexpr int kZonesApart = 0;
constexpr int kZonesProximity = 2;
constexpr int kZonesExclusion = 3;

// The surface a base site asks for: land, with nothing air only, rough or for walkers only.
constexpr uint8_t kBaseSurfaceWanted = 1;
constexpr uint8_t kBaseSurfaceExcluded = 56;

// Whether the 4 x 4 block from (x - 1, y - 1) lies on the map (x > 0, y > 0, x + 3 and y + 3 on
// the map) and every square's effective surface, masked by wanted + excluded, is `wanted`.
bool CheckAreaSurface(int x, int y, uint8_t wanted, uint8_t excluded);

// Team b against team a: apart when b has not chosen yet (no cargo); exclusion when the start
// squares differ by at most exclude_range in x and in y; proximity when by at most
// proximity_range, unless both teams chose to stay; else apart.
int CheckStartZones(int a, int b);

// The largest cargo a start record of another player may carry.
constexpr int kMaxStartCargo = 40;

// A start record as another player sent it is outside input: a start square off the map becomes
// the map's middle, and cargo entries past kMaxStartCargo or of a type the purchase menu does
// not sell are dropped. The local records pass the same check.
void CheckStartRecord(int team);

}  // namespace game
