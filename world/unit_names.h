// How a unit is named on screen: its own name or its type's with its serial number, and the mark
// that tells how far its values were upgraded.
#pragma once

#include <string>

namespace world {

class UNITINFO;

// The number in Roman letters, thousands as repeated M: 4 is "IV", 1999 "MCMXCIX"; "" below 1.
std::string RomanNumeral(int number);

// The upgrade mark of a unit: 1, and one more for every 20 percent its values (attack, rounds,
// range, shields, armor, hits, speed and scan) gained, summed, over the neutral team's base
// values of its type.
int UpgradeMark(const UNITINFO& unit);

}  // namespace world
