// Which units a map redraw draws and in which layer: 13 layers from the torpedoes under the water
// platforms up to the missiles in flight, so that ground cover lies under the units standing on
// it and aircraft fly over everything.
#pragma once

namespace world {
class UNITINFO;
}  // namespace world

namespace screen {

constexpr int kMapLayers = 13;
constexpr int kNoLayer = -1;

// The layer of a unit: 0 torpedoes and bubble trails, 1 platforms, 2 slabs, roads and lowered
// bridges, 3 rubble, 4 mines, 5 other ground cover, 6 land and sea units and stationary units
// without tree cover, 7 raised bridges, 8 stationary units with tree cover, 9 aircraft on the
// ground, 10 aircraft in flight, 11 exploding missiles, 12 other missiles; kNoLayer for a unit of
// none of these kinds.
int MapLayerOf(const world::UNITINFO& unit);

// Whether the viewing team sees the unit on the map: the observer every unit but mines, a team
// those marked visible to it, everyone every unit while the map is revealed; never a unit off the
// map.
bool IsShownOnMap(const world::UNITINFO& unit);

}  // namespace screen
