// The tree-cover finder.
#include "game/tree_cover_finder.h"

#include "world/map_hash_table.h"
#include "world/unit.h"
#include "world/world_map.h"

namespace game {

// Walks the units hashed at one square in list order and returns the first that has tree cover and
// an id, checking the map bounds before the coordinates are narrowed to 16 bits.
world::UNITINFO* FindUnitAtSquare(int x, int y) {
  if (!world::IsMapSquare(x, y)) {
    return nullptr;
  }
  for (core::ListNode* node =
           world::mapHashTable.FindAt(static_cast<int16_t>(x), static_cast<int16_t>(y));
       node != nullptr; node = node->Next()) {
    world::UNITINFO* unit = world::ListUnit(node);
    if ((unit->flags & world::kTreeCover) != 0 && unit->id != world::kNoUnitId) {
      return unit;
    }
  }
  return nullptr;
}

}  // namespace game
