// Finding a free square beside a unit, and sending another unit there: how a repair unit gets
// next to the unit it repairs.
#pragma once

#include <cstdint>

namespace world {

class SquareReachability;
class UNITINFO;

// The reachability mode with which units look for a square beside another.
constexpr int kNextToUnitReachMode = 2;

// Of the ring of squares around the target's footprint (8 for one square, 12 for 2 x 2), the one
// nearest `unit` that its type can enter (every mobile unit blocking) and that `query` reaches
// (a null query reaches everything). The ring is walked from the corner left of and below the
// footprint's lower-left square: north, east, south, then west; squares off the map are
// skipped. Nearness is min(|dx|, |dy|) + 2 max(|dx|, |dy|); on a tie the first square wins.
// False when there is none; otherwise (x, y) is the square.
bool FindFreeSquareNextToUnit(const UNITINFO& unit, const UNITINFO& target, SquareReachability* query, int16_t& x,
                              int16_t& y);

// Sends `unit` to a free square beside `target` that it can reach: the square becomes its target
// square and it is given a move (a move in progress being replaced). False, with nothing
// changed, when there is none.
bool MoveNextToUnit(UNITINFO& unit, const UNITINFO& target);

}  // namespace world
