// The object standing on a square that a shot or a bulldozer meets first: the first tree-cover
// unit in play there.
#pragma once

namespace world {
class UNITINFO;
}  // namespace world

namespace game {

// The first unit on square (x, y) with tree cover and an id, or null (also off the map).
world::UNITINFO* FindUnitAtSquare(int x, int y);

}  // namespace game
