// The price of an upgrade step.
#include "screen/upgrade_cost.h"

#include <algorithm>
#include <cmath>

#include "core/setting_keys.h"
#include "core/settings.h"
#include "world/team_info.h"
#include "world/team_research.h"
#include "world/team_unit_values.h"

namespace screen {
namespace {

constexpr double kCostExponent = 7.5;
constexpr int16_t kMaxCost = 0x7FFF;

// By attribute number; the ninth stands for every other number, which means hits.
constexpr int kCostFactors[] = {4, 4, 8, 2, 4, 2, 8, 4, 1};

int Factor(int attribute) {
  return attribute >= 0 && attribute < world::kUpgradeableAttributes ? kCostFactors[attribute]
                                                                     : kCostFactors[8];
}

// F * (x / b)^7.5 truncated; 0 without a positive base. Kept in floating point: the values of
// 16-bit attributes stay far from its limits, and only the final price is brought into 16 bits.
double Cost(int factor, int base, int value) {
  if (base < 1) {
    return 0;
  }
  return std::trunc(factor * std::pow(static_cast<double>(value) / base, kCostExponent));
}

// A computer team pays by the opponent level: 5/4 at level 0, 4/5 at 4, 2/3 at 5.
double ScaleForOpponent(double cost) {
  switch (core::GlobalSettings().GetSettingInt(core::SettingKey::opponent)) {
    case 0:
      return std::trunc(cost * 5 / 4);
    case 4:
      return std::trunc(cost * 4 / 5);
    case 5:
      return std::trunc(cost * 2 / 3);
    default:
      return cost;
  }
}

}  // namespace

int16_t GetUpgradeCost(int team, int type, int attribute) {
  if (team < 0 || team >= world::kTeamCount || world::teams[team].values == nullptr) {
    return 1;
  }
  const world::TeamUnitValues& table = *world::teams[team].values;
  const world::UnitValues* base = table.Base(type);
  const world::UnitValues* current = table.Current(type);
  if (base == nullptr || current == nullptr) {
    return 1;
  }
  const int b = base->GetValuePtr(attribute);
  const int v = current->GetValuePtr(attribute);
  const int factor = Factor(attribute);
  double cost = Cost(factor, b, v + world::AttributeStep(attribute, b)) - Cost(factor, b, v);
  if (world::teams[team].kind == world::kTeamComputer) {
    cost = ScaleForOpponent(cost);
  }
  return static_cast<int16_t>(std::clamp<double>(cost, 1, kMaxCost));
}

}  // namespace screen
