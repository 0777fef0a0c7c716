// Small maps for tests, drawn from text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

// Makes the world map the rows' size with these surfaces, one character a square: '.' land, '~'
// water, ',' coast, '#' air only, '^' rough, 'w' walkers only (the data builder's symbols). The
// corner heights, (height + 1) rows of (width + 1) pixels, are given or flat; the deposit and
// survey grids are empty, and the teams' coverage maps are made for the map's size.
void UseTestMap(const std::vector<std::string>& rows,
                const std::vector<std::vector<int16_t>>& cornerHeights = {});

}  // namespace testing_support
