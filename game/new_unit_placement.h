// A unit placed on request of the unit placement menu or of another player's place packet.
#pragma once

#include "core/smart_object.h"

namespace game {

// A new unit of the type for the team on square (x, y): creatures always for the neutral team,
// surveying on their own unless that team is played remotely; a Mining Station or Material
// Harvester with the deposits under its site; the team's totals recomputed; a unit of the team at
// the screen selected, unless the screen shows the scenario editor. The type (0 to 140), the
// square and the team come from another player too: anything outside the game's tables makes no
// unit. Null then.
core::SmartPointer PlaceNewUnit(int team, int type, int x, int y);

}  // namespace game
