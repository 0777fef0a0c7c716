// What one upgrade step of a unit attribute costs a team in gold: the research of the world and
// the upgrade menus both price steps by it.
#pragma once

#include <cstdint>

namespace screen {

// The cost of raising an attribute (numbered as world::UnitValues::GetValuePtr) of a unit type
// from the team's current value by one step: F * ((v + s) / b)^7.5 - F * (v / b)^7.5, each term
// truncated, with b the team's base value, v the current one, s the attribute's research step
// and F the attribute's factor; scaled for a computer team by the setting opponent; at least 1
// and at most 0x7FFF.
int16_t GetUpgradeCost(int team, int type, int attribute);

}  // namespace screen
