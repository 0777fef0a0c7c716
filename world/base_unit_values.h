// The base statistics of every unit type, from the text resource "ATTRIBS".
//
// Lines end at a line feed; carriage returns are ignored. A line that starts with ';' and a line
// of nothing but blanks are comments. Every other line holds 15 integers separated by blanks, for
// the types in order 0 to 140: turns, build cost per turn, hits, armor, shields, attack,
// move-and-fire, speed, range, rounds, scan, storage, power, area (attack_radius), experience
// multiplier. A missing integer reads as 0; data lines beyond the 141st are not read.
#pragma once

#include <string_view>

#include "world/team_unit_values.h"

namespace world {

// Gives every type of the table a new base record from the text. A type the text has no line for
// gets a new record with the defaults of an empty UnitValues rather than keeping an old one.
void ReadBaseUnitValues(std::string_view text, TeamUnitValues& table);

// The same from "ATTRIBS"; a missing resource leaves every type with the defaults.
void ParseBaseUnitValues(TeamUnitValues& table);

}  // namespace world
