// The flags of a Capture The Flag game on a new map: round the map's middle, or at the bases.
#pragma once

#include <optional>

#include "world/point.h"

namespace game {

// Whether a flag may stand on (x, y): inside the map with a margin of one, and the square and the
// eight around it plain land.
bool IsFlagSiteFree(int x, int y);

// The free flag site at (x, y) or nearest around it (rings up to twice the map's width); none
// when there is none.
std::optional<world::Point> FindFlagSite(int x, int y);

// A neutral flag on the site nearest (x, y): a Stationary Flag (133) when the setting flag_type
// is 1, else a Mobile Flag (134); nothing without a site.
void PlaceFlagNear(int x, int y);

// With the flags started in the field (victory_type 2, flag_start 1): one flag per team in the
// game, on a circle of 35 squares round a drawn centre (the map's middle on a map narrower or
// lower than 85 squares), each a little off its place.
void PlaceCaptureFlags();

}  // namespace game
