// A team's mining delivery and stock keeping.
#include "game/team_mining.h"

#include <algorithm>
#include <cstdint>

#include "world/ai_services.h"
#include "world/complex.h"
#include "world/deposits.h"
#include "world/game_flow_state.h"
#include "world/screen_state.h"
#include "world/team_info.h"
#include "world/team_research.h"
#include "world/team_unit_values.h"
#include "world/unit.h"
#include "world/unit_flags.h"

namespace game {
namespace {

// Works out a team's mining, fuel and gold for a number of ticks, then settles the result into its
// stores. The stock is kept in fractions, kStockScale to a whole unit. The two steps are joined by
// material.reserve: ProduceTeamResources saves the stock there before adding income and burning
// fuel, and SettleTeamStorage, which must follow, moves the change in whole units since then.
constexpr int kGoldHarvester = 69;
// Each started ten power produced burns a unit of material a turn.
constexpr int kPowerPerMaterial = 10;

// Null for a team outside 0 to kTeamCount - 1; both callers then do nothing.
world::Complex* TeamTotals(int team) {
  return team >= 0 && team < world::kTeamCount ? world::teamUnitValues[team].Totals() : nullptr;
}

}  // namespace

void ProduceTeamResources(int team, int share) {
  world::Complex* totals = TeamTotals(team);
  // A share of 0 (a real-time frame at speed 0) delivers nothing and would divide by zero.
  if (totals == nullptr || share <= 0) {
    return;
  }
  int32_t materialIncome = 0;
  int32_t goldIncome = 0;
  for (size_t index = 1; index < world::deposits.size(); ++index) {
    const world::MineralInfo& deposit = world::deposits[index];
    auto* mine = static_cast<world::UNITINFO*>(deposit.mine.Get());
    if (mine == nullptr || mine->team != team || (mine->status & world::kStatusDisabled) != 0) {
      continue;
    }
    if (deposit.kind == world::kDepositMaterial) {
      mine->raw_mining = deposit.amount;
      materialIncome += deposit.amount * share;
    } else if (deposit.kind == world::kDepositGold) {
      mine->gold_mining = deposit.amount;
      goldIncome += deposit.amount * share;
    }
  }
  world::ResourceFlow& material = totals->material;
  // Deposits of 3 and 5 over 1280 ticks bring 10240, and dividing by the share gives back the rate
  // per tick, 8.
  material.production = static_cast<int16_t>(materialIncome / share);
  material.reserve = material.storage;
  // Runs between setting production and burning fuel, so the burn reads power_production as the
  // balancing left it.
  world::Services<world::AiServices>().BalanceTeamPower(team);
  material.storage += materialIncome;
  // The tens are rounded up: 21 power burns (21 + 9) / 10 = 3 per tick.
  material.storage -=
      share * ((totals->power_production + kPowerPerMaterial - 1) / kPowerPerMaterial);
  if (material.storage < 0) {
    material.storage = 0;
  }
  world::ResourceFlow& gold = totals->gold;
  gold.production = static_cast<int16_t>(goldIncome / share);
  gold.storage += goldIncome;
  // Whole units go to credit and the remainder stays for later calls. With credit at 32760, 20
  // more units stop at 32767 and the rest are dropped.
  if (gold.storage >= world::kStockScale) {
    int16_t& credit = world::teamUnitValues[team].credit;
    credit = static_cast<int16_t>(
        std::min<int32_t>(credit + gold.storage / world::kStockScale, INT16_MAX));
    gold.storage %= world::kStockScale;
  }
  const auto* selected =
      static_cast<const world::UNITINFO*>(world::GameScreenState().SelectedUnit.Get());
  if (selected != nullptr &&
      (selected->unit_type == world::kGoldMiningStation || selected->unit_type == kGoldHarvester)) {
    world::GameScreenState().deferredEvents.flags |= world::kDeferredStatusPanel;
  }
}

void SettleTeamStorage(int team) {
  world::Complex* totals = TeamTotals(team);
  if (totals == nullptr) {
    return;
  }
  world::ResourceFlow& material = totals->material;
  // A capacity of 50 leaves at most 50 whole units and the largest fraction below the 51st.
  if (material.storage / world::kStockScale > material.capacity) {
    material.storage = material.capacity * world::kStockScale + world::kStockScale - 1;
  }
  const int32_t previous = material.reserve;
  material.reserve = material.storage;
  // Each side is divided first, so a rise from 4.9 to 5.1 units counts as one gained.
  const int32_t gained = material.storage / world::kStockScale - previous / world::kStockScale;
  if (gained != 0) {
    // The whole units gained or lost go to (or come from) the stores themselves; AddStorage
    // counts them into the stock again.
    material.storage -= gained * world::kStockScale;
    totals->AddStorage(static_cast<int16_t>(gained), 0);
    if (team == world::GameFlow().CurrentTeam) {
      world::GameScreenState().deferredEvents.flags |= world::kDeferredMiningPanes;
    }
  }
  const bool realTime = world::GameFlow().PlayMode == world::kPlayModeRealTime;
  world::AdvanceTeamResearch(team, realTime ? world::FrameTicks() : world::kTicksPerTurn);
}

}  // namespace game
