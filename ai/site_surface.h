// Whether a unit type can stand on a square by its surfaces.
#pragma once

namespace ai {

constexpr int kSiteUnusable = 0;
constexpr int kSiteFits = 1;
constexpr int kSiteNeedsPlatforms = 2;

// For the type's footprint (2 x 2 for a building, else 1 x 1) with its top-left on square (x, y):
// kSiteUnusable when it leaves the map, covers a surface other than land, water or coast (water
// and coast under a platform or bridge count as land), or covers land the type may not stand on;
// kSiteNeedsPlatforms when it covers water or coast the type may not stand on; else kSiteFits.
int CheckSiteSurface(int type, int x, int y);

}  // namespace ai
