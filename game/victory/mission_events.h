// The books a campaign mission keeps of unit events: its units counted by its rule, its goal
// lists and its counters.
#pragma once

namespace world {
class UNITINFO;
}  // namespace world

namespace game {

// A unit event of a campaign mission (the kinds of OnUnitEventForVictory).
void OnCampaignUnitEvent(int team, world::UNITINFO& unit, world::UNITINFO* other, int kind);

}  // namespace game
