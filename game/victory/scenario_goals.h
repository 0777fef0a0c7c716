// The goals of the scenarios that have their own: holding on to the base buildings, and in
// scenario 8 carrying the three heavy weapons off by sea.
#pragma once

#include <cstdint>

namespace world {
class UNITINFO;
}  // namespace world

namespace game {

// A unit event of a scenario with goals of its own (the kinds of OnUnitEventForVictory): the
// events its goal depends on ask for an evaluation, and in scenario 8 the team's heavy weapons
// join goal list B as they board a carrier and leave it as they come out.
void OnScenarioUnitEvent(int team, world::UNITINFO& unit, world::UNITINFO* other, int kind);

// While the victory flag is set (it is cleared): scenario 8 is won with two or more of each heavy
// weapon aboard and lost with fewer than two of one or no Sea Transport; the others are won when
// the other teams have no base buildings left and lost when CurrentTeam has none. Answers the
// status.
int32_t EvaluateScenarioGoals(int32_t turn);

}  // namespace game
