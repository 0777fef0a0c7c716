// The damage of one hit, as shot resolution and the computer player's estimates compute it, and
// the chances of an agent's steal or disable.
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

// The percent chance that the agent disables the target (order 21) or steals it (order 20, a
// quarter of it): its training level's share against the turns the target's type takes to build
// for the target's team (none counted as one), 90 at most.
int ComputeStealDisableChance(const world::UNITINFO& agent, const world::UNITINFO& target, int32_t order);

}  // namespace game
