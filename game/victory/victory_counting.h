// The victory counters: counted afresh at every game start, and kept up to date by the unit events
// that the world model reports.
#pragma once

namespace world {
class UNITINFO;
}  // namespace world

namespace game {

// The status becomes undecided again; no decision was stamped.
void ResetVictoryStatus();
// At a new game and after a load: the status reset, every counter, total, mask and team-present
// byte cleared (the teams' statistics are kept), the goal state of a campaign mission set up and a
// scenario's goal lists emptied; then every unit of the ground-cover, mobile, stationary, airborne
// and projectile lists counted.
void ResetVictoryStatistics();
// Counts the units of those five lists.
void CountUnitsForVictory();
// Counts one unit, as the game's victory type or its mission's rule has it. Explosions,
// projectiles and trees are never counted.
void CountUnitForVictory(world::UNITINFO& unit);

// A unit event (world::kEventUnitLost ...): `team` is the unit's team, for a change of team the
// team the unit left; `other` is the attacker or the unit itself. Campaign missions keep their
// own books; scenarios with goals of their own hear of it first. Every event asks for an
// evaluation.
void OnUnitEventForVictory(int team, world::UNITINFO& unit, world::UNITINFO* other, int kind);

}  // namespace game
