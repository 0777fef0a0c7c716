// The minimap: 112 x 112 16-bit pixels. Resource start-up allocates its pictures, the world
// loader fills them, and the loading bar uncovers the shown one while a world loads.
#pragma once

#include <cstdint>
#include <vector>

namespace world {

constexpr int kOverviewMapSize = 112;
constexpr int kOverviewMapPixels = kOverviewMapSize * kOverviewMapSize;

struct OverviewMapPictures {
  std::vector<uint16_t> plain;  // the world's minimap as loaded
  std::vector<uint16_t> shown;  // the copy on screen, dimmed where the viewing team has not looked
};

extern OverviewMapPictures overviewMap;

}  // namespace world
