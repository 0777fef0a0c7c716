// The damage of one hit, as shot resolution and the computer player's estimates compute it.
#pragma once

#include <cstdint>

namespace world {
class UNITINFO;
}  // namespace world

namespace game {

// The roll that deals the attacker's full attack; a hit rolls around it.
constexpr int kFullStrengthRoll = 50;

// The damage the attacker deals the target with a roll (kFullStrengthRoll is full strength) at
// `distance` squares from the shot's centre (0 for a direct hit): the roll falls off with the
// distance (80, 75, 67, 50 percent at 1 to 4 squares, nothing from 5) and is halved for a
// ground-attack plane against a submarine; the shields absorb first, armor turns away part of
// the rest in proportion to the roll, and a hit that beats the shields does at least one point
// beyond them. 0 to 32767.
int16_t ComputeDamage(const world::UNITINFO& attacker, const world::UNITINFO& target, int distance,
                      int roll);

}  // namespace game
