// The emergency stop: a moving unit (with its group) stops at its next square when its scan newly
// shows an armed enemy that can hurt it. Danger and exposure are bit sets of the same meaning:
// 16 air, 8 at sea, 4 on land (or a stealthy unit someone sees), 2 a submerged unit no enemy
// sees, 1 a stealthy unit no enemy sees.
#pragma once

#include <cstdint>

namespace world {
class UNITINFO;
}  // namespace world

namespace game {

// What a sighted enemy can hurt: none for an unarmed, disabled or frozen unit or a mine; else by
// its type.
int EnemyDangerBits(const world::UNITINFO& enemy);
// How the unit can be hurt.
int ExposureBits(const world::UNITINFO& unit);
// With a danger mask from newly seen enemies: when the unit's team is played here (a local human
// or the computer), the unit has an order, the setting enemy_halt is on and some member of its
// group (or the unit alone) is exposed to the danger, every member gets a stop event queued for
// the end of the unit update, and in a network game the stop is sent.
void StopForSightedEnemies(world::UNITINFO& unit, int dangerMask);

}  // namespace game
