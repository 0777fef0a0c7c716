// A clan's improvements of unit types, from the clan attribute file: each type's line is a list
// of modifiers such as "+1 range" or "5 turns", applied to a copy of the type's base values.
#pragma once

#include "world/unit_values.h"

namespace world {

// One modifier, its attribute numbered as the clan file's words: 0 turns (replaced by the value),
// 1 hits (raised by twice the value), 2 armor, 3 attack, 4 reload (the move-and-fire allowance),
// 5 speed, 6 range, 7 rounds, 8 scan, 9 storage (each raised by the value), 10 area (nothing),
// 11 disable (attack_radius), and 12, a word that is none of these (agent_adjust). 16-bit
// arithmetic, 8-bit for the allowance.
void ApplyClanModifier(UnitValues& values, int attribute, int value);

// Every modifier of the clan's line for the unit type, in order; nothing when it has none.
void ApplyClanModifiers(UnitValues& values, int clan, int type);

}  // namespace world
