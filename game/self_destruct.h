// The two-stage confirmation of a building's self-destruct: arm, watch the cover open, confirm.
#pragma once

namespace world {
class UNITINFO;
}  // namespace world

namespace game {

// Runs the window over the map until it is answered; the game goes on behind it. True only when
// the player armed and confirmed; Escape, the turn clock running out or the game ending cancel.
bool ConfirmSelfDestruct(world::UNITINFO& unit);

}  // namespace game
