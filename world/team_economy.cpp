// A team's economy totals from its units.
#include "world/team_economy.h"

#include "core/setting_keys.h"
#include "core/settings.h"
#include "world/ai_services.h"
#include "world/complex.h"
#include "world/game_flow_state.h"
#include "world/screen_services.h"
#include "world/team_info.h"
#include "world/team_unit_values.h"
#include "world/unit.h"
#include "world/unit_orders.h"
#include "world/unit_flags.h"
#include "world/unit_lists.h"
#include "world/unit_values.h"

namespace world {
namespace {

// Turns the units of a team into its running totals of gold, material and power.
// RecomputeTeamTotals clears the totals, adds yields and stores from the stationary units, then
// walks four unit lists for power and mine building, and finally derives the usable power. Between
// such rebuilds, AddPowerTotals and RemovePowerTotals adjust the same shared totals one unit at a
// time. Usable power depends on both material production and power capacity, so it has to be
// worked out after them.
constexpr int kPowerPlant = 21;
constexpr bool IsFactory(int type) { return (type >= 14 && type <= 17) || (type >= 65 && type <= 68); }

constexpr bool IsBuildBeingCancelled(int32_t state) { return state == 10 || state == 44; }

constexpr int kPowerPlantsPerMaterial = 10;  // a unit of material a turn feeds 10 power

// A mine yields f / 4 of its deposits' output: 4 for people, more for a computer team at the
// higher opponent levels.
int MiningFactor(int team) {
  if (teams[team].kind != kTeamComputer) {
    return 4;
  }
  switch (core::GlobalSettings().GetSettingInt(core::SettingKey::opponent)) {
    case 4:
      return 5;
    case 5:
      return 6;
    default:
      return 4;
  }
}

int BuildRateFactor(int rate) {
  switch (rate) {
    case 2:
      return 4;
    case 4:
      return 12;
    default:
      return rate;
  }
}

bool CountsFor(const UNITINFO& unit, int team) { return unit.team == team && unit.id != kNoUnitId; }

Point StoragePair(const UNITINFO& unit, int16_t amount) {
  switch (UnitTypes[unit.unit_type].cargoKind) {
    case kCargoGold:
      return {amount, 0};
    case kCargoMaterial:
      return {0, amount};
    default:
      return {};
  }
}

// The power and the mines under construction of the team's units in one list.
void SumTeamConstructionCosts(const core::SmartList& list, int team, Complex& totals) {
  for (core::ListNode* node = list.Head(); node != nullptr; node = node->Next()) {
    UNITINFO& unit = *ListUnit(node);
    if (!CountsFor(unit, team)) {
      continue;
    }
    // This adds to the totals of the unit's team, so they must have been zeroed before the walk or
    // the power would be counted twice.
    unit.AddPowerTotals();
    const BuildEntry* build = FirstBuild(unit);
    if ((unit.status & kStatusBuilding) != 0 && build != nullptr &&
        Services<AiServices>().CheckDepositSite(build->type, team, build->x, build->y)) {
      // The sum is material per turn, not a number of mines: a build costing 2 a turn at rate 2
      // adds 8.
      totals.mine_construction = static_cast<int16_t>(totals.mine_construction +
                                                      GetBuildCostPerTurn(build->type, unit.build_rate));
    }
  }
}

}  // namespace

int16_t GetBuildCostPerTurn(int type, int rate) {
  const UnitValues* values = GetUnitValues(teams[kNeutralTeam], type);
  return values != nullptr ? static_cast<int16_t>(values->build_cost_per_turn * BuildRateFactor(rate)) : 0;
}

Point GetUnitStoredPair(const UNITINFO& unit) { return StoragePair(unit, unit.storage); }

Point GetUnitCapacityPair(const UNITINFO& unit) {
  const UnitValues* values = unit.BaseValues();
  return StoragePair(unit, values != nullptr ? values->storage : 0);
}

Point GetUnitTurnYield(const UNITINFO& unit, bool skipCancelled) {
  // The state numbers are read only under the building order. The test comes before the type is
  // looked at, so a mine or factory in this state yields (0, 0).
  if (skipCancelled && unit.orders == kOrderBuilding && IsBuildBeingCancelled(unit.state)) {
    return {};
  }
  if (unit.unit_type == kMiningStation || unit.unit_type == kMaterialHarvester) {
    const int factor = MiningFactor(unit.team);
    // The division comes last and drops the fraction: an output of 7 with factor 5 gives 35 / 4 =
    // 8, and factor 4 leaves the output as it is.
    return {static_cast<int16_t>(unit.gold_mining * factor / 4), static_cast<int16_t>(unit.raw_mining * factor / 4)};
  }
  if (IsFactory(unit.unit_type) && (unit.status & kStatusBuilding) != 0) {
    return {0, static_cast<int16_t>(-unit.GetBuildCostPerTurn())};
  }
  return {};
}

void AddUnitBuildCost(UNITINFO& unit, int count) {
  if (Complex* totals = unit.GetTeamComplex()) {
    totals->material.Add(unit.GetBuildCostPerTurn(), count);
  }
}

void RecomputeTeamTotals(int team) {
  Complex* totals = IsUnitTeam(team) ? teamUnitValues[team].Totals() : nullptr;
  if (totals == nullptr) {
    return;
  }
  totals->material.Reset();
  totals->gold.Reset();
  totals->power_consumption = 0;
  totals->power_production = 0;
  totals->power_capacity = 0;
  totals->mine_construction = 0;
  for (core::ListNode* node = StationaryUnits.Head(); node != nullptr; node = node->Next()) {
    const UNITINFO& unit = *ListUnit(node);
    if (!CountsFor(unit, team)) {
      continue;
    }
    // A yield goes to production, a cost to consumption.
    const Point yield = GetUnitTurnYield(unit, false);
    // Add takes a cost, hence the changed sign. A factory's yield of -8 is passed as 8 and lands
    // in consumption; a mine's 12 is passed as -12 and lands in production.
    totals->material.Add(static_cast<int16_t>(-yield.y), -1);
    totals->gold.Add(static_cast<int16_t>(-yield.x), -1);
    const Point stored = GetUnitStoredPair(unit);
    const Point capacity = GetUnitCapacityPair(unit);
    // Stored amounts are kept multiplied by kStockScale but capacities are not, so the two cannot
    // be compared directly.
    totals->gold.storage += stored.x * kStockScale;
    totals->gold.capacity = static_cast<int16_t>(totals->gold.capacity + capacity.x);
    totals->material.storage += stored.y * kStockScale;
    totals->material.capacity = static_cast<int16_t>(totals->material.capacity + capacity.y);
  }
  // A unit found in two of these lists would have its power counted twice.
  for (const core::SmartList* list : {&GroundCoverUnits, &StationaryUnits, &MobileUnits, &AirborneUnits}) {
    SumTeamConstructionCosts(*list, team, *totals);
  }
  // The walk reaches this update only through units on the map whose power is not negative, so a
  // team without such units still needs the call here.
  UpdateTeamPowerLimit(team);
}

void UpdateTeamPowerLimit(int team) {
  Complex* totals = IsUnitTeam(team) ? teamUnitValues[team].Totals() : nullptr;
  if (totals == nullptr) {
    return;
  }
  const UnitValues* plant = GetUnitValues(teams[team], kPowerPlant);
  const int perPlant = plant != nullptr ? plant->power : 0;
  // Power plants that give no power cannot be counted in whole plants: the capacity stands.
  if (perPlant <= 0) {
    totals->power_usable = totals->power_capacity;
    return;
  }
  // The integer division rounds down to whole plants. With production 7 and 20 power a plant, 70 /
  // 20 * 20 gives 60; a capacity of 80 then leaves 60 usable, a capacity of 40 only 40.
  const int fed = totals->material.production * kPowerPlantsPerMaterial / perPlant * perPlant;
  totals->power_usable = static_cast<int16_t>(fed < totals->power_capacity ? fed : totals->power_capacity);
}

int16_t UNITINFO::GetBuildCostPerTurn() const {
  const BuildEntry* build = FirstBuild(*this);
  // The qualifier is needed because the member of the same name hides the free function.
  return build != nullptr ? world::GetBuildCostPerTurn(build->type, build_rate) : 0;
}

void UNITINFO::AddPowerTotals() { ChangePowerTotals(1); }

void UNITINFO::RemovePowerTotals() { ChangePowerTotals(-1); }

// What is added or taken away follows from the unit's status, build and values at the moment of
// the call. Remove the unit's share before changing any of these and add it again afterwards;
// otherwise the amount removed differs from the amount added and the totals drift.
void UNITINFO::ChangePowerTotals(int sign) {
  Complex* totals = GetTeamComplex();
  const UnitValues* values = BaseValues();
  if (totals == nullptr || values == nullptr) {
    return;
  }
  const int power = values->power;
  // A disabled or frozen producer counts for nothing, not even capacity, while a consumer in the
  // same state still draws its power.
  if ((status & (kStatusDisabled | kStatusFrozen)) != 0 && power > 0) {
    return;
  }
  const auto change = [sign](int16_t& total, int amount) { total = static_cast<int16_t>(total + sign * amount); };
  if (power < 0) {
    change(totals->power_consumption, -power);
  } else if ((status & kStatusOffMap) == 0) {
    // Capacity includes plants that are switched off; production counts only those with power on.
    change(totals->power_capacity, power);
    if ((status & kStatusPowerOn) != 0) {
      change(totals->power_production, power);
    }
    UpdateTeamPowerLimit(team);
  }
  const BuildEntry* build = FirstBuild(*this);
  if ((status & kStatusBuilding) != 0 && build != nullptr) {
    // The draw comes from the building team's own values, unlike the material price, which is the
    // neutral team's.
    const UnitValues* built = GetUnitValues(teams[team], build->type);
    // A type that makes power draws nothing while it is built.
    if (built != nullptr && built->power < 0) {
      change(totals->power_consumption, -built->power);
    }
  }
  if (team == GameFlow().CurrentTeam) {
    Services<ScreenServices>().RefreshTeamTotalsPanel();
  }
}

}  // namespace world
