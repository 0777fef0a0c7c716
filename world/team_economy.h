// A team's economy totals computed from its units: what each unit yields or costs a turn, what
// the storage buildings hold, and the power the team may use.
#pragma once

#include <cstdint>

#include "world/point.h"

namespace world {

class UNITINFO;

// Material units a turn of building `type` at a build rate: the neutral team's cost per turn,
// times 4 at rate 2, 12 at rate 4, and the rate at any other rate.
int16_t GetBuildCostPerTurn(int type, int rate);

// The unit's storage as an amount pair (x gold, y material): in the gold slot for a gold store,
// in the material slot for a material store, (0, 0) for any other unit.
Point GetUnitStoredPair(const UNITINFO& unit);
// The same with the capacity of the unit's values.
Point GetUnitCapacityPair(const UNITINFO& unit);

// What the unit yields (positive) or costs (negative) a turn, as an amount pair: a mining station
// its deposits' output (a computer team's more at the higher opponent levels), a building factory
// its build's cost. With skipCancelled, a build being cancelled costs nothing.
Point GetUnitTurnYield(const UNITINFO& unit, bool skipCancelled);

// The unit's material cost per turn for its current build goes into its team's material
// consumption (count -1) or out of it again (count 1).
void AddUnitBuildCost(UNITINFO& unit, int count);

// Rebuilds the team's totals from its units: production and consumption, the stores' contents and
// capacities, power, mines under construction and the power the team may use.
void RecomputeTeamTotals(int team);

// Recomputes the power the team may use: as much as its material production keeps whole power
// plants running, at most its capacity.
void UpdateTeamPowerLimit(int team);

}  // namespace world
