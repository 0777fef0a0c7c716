// A team's research: it pays gold from its credit to raise one attribute of one unit type at a
// time by one step, in a fresh copy of the team's current values of the type, up to the targets
// its computer player set.
#pragma once

#include <cstdint>

namespace world {

// The increase of one research step of an attribute whose base value is `base`: 1 below 15,
// (base + 5) / 10 from 15 to 94, 10 from 95 on.
int ResearchStep(int base);
// The step of one attribute numbered as UnitValues::GetValuePtr: shields and hits, which are
// counted in pairs, step by 2 * ResearchStep(base >> 1) (the shift rounds toward minus infinity).
int AttributeStep(int attribute, int base);

// Picks the team's next research topic: of the upgradeable types and their eight attributes, the
// pair whose current value is below the team's research target, whose base is not 0 and whose
// bound base + base * (level + 1) / 10 still takes one more step, with the lowest upgrade cost
// (the earlier pair on a tie). None leaves the cost at 0x7FFF and the goal at -1, -1.
void ChooseResearchTopic(int team);

// One research step of a team (local human or computer) after `elapsed` ticks: each time its
// countdown runs out it buys steps while its credit covers the cost (one at most in real-time
// play), sending the new values and its status to the other players in a network game.
void AdvanceTeamResearch(int team, int elapsed);

}  // namespace world
