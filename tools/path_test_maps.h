// Maps drawn to try the path finder on, beside the sample worlds: open ground, a maze, islands
// joined by narrow necks, and a map whose far side no ground unit can reach. Rows of the data
// builder's symbols ('.' land, '~' water, ',' coast, '#' air only, '^' rough, 'w' walkers only).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tools {

enum class PathTestMap { kOpen, kMaze, kIslands, kNoPath };

// A map of `side` x `side` squares (at least 8) of the kind, the same for the same seed. Squares
// (1, 1) and (side - 2, side - 2) are land on every kind, and the second can be reached from the
// first on all but the no-path map.
std::vector<std::string> DrawPathTestMap(PathTestMap kind, int side, uint32_t seed);

const char* PathTestMapName(PathTestMap kind);

}  // namespace tools
