// The end squares of a path request: the goal square, the squares around it within the
// request's goal radius, or those within the radius that see the goal point; only squares the
// unit can reach at all stay goals.
#pragma once

#include <vector>

#include "world/player_map_grids.h"
#include "world/point.h"

namespace game {

class PathRequest;

// On the request's prepared cost map (which gets the flood fill's reached bits): the goals,
// all of them with the keep-all-goals option, else the one nearest the goal point.
std::vector<world::Point> FindPathGoals(const PathRequest& request, world::ByteGrid& costs);

}  // namespace game
