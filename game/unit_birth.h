// Units come into play: a new unit with its id, serial number and first values, put on the map.
#pragma once

#include "core/smart_list.h"
#include "core/smart_object.h"

namespace world {
class UNITINFO;
}  // namespace world

namespace game {

// The GameState while the start units of a new game are placed: they keep the cargo they came
// with.
constexpr int32_t kGameStatePlacingStartUnits = 12;

// A new unit of `type` for `team` on square (x, y) facing `angle` (an effect's first frame),
// placed with its lists, square hash and, unless `noCoverage`, its coverage. A unit in play takes
// the team's next id (team x 8192 + a counter 1 to 8190, wrapping) and its next serial number of
// the type (1 to 255, wrapping), and is counted for the computer player; an effect (`noId`) takes
// neither and has id 0xFFFF. Null for a type or team that does not exist.
core::SmartPointer CreateUnit(int type, int team, int x, int y, int angle, bool noId,
                              bool noCoverage = false);

// A marker without id (a placement or activation tape) on square (x, y) facing 0, its parent
// link `parent`, shown to its own team; appended to `list` when one is given.
core::SmartPointer CreateUnitAt(core::SmartList* list, int type, int team, int x, int y,
                                world::UNITINFO* parent);

}  // namespace game
