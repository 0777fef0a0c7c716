// Research: choosing a topic and buying its steps.
#include "world/team_research.h"

#include <algorithm>

#include "net/net_state.h"
#include "world/ai_services.h"
#include "world/game_flow_state.h"
#include "world/net_services.h"
#include "world/screen_services.h"
#include "world/team_info.h"
#include "world/team_unit_values.h"

namespace world {
namespace {

constexpr int16_t kNoResearchCost = 0x7FFF;
// The countdown between research steps is this many times the game speed.
constexpr int kCountdownPerSpeed = 10;

bool IsCandidate(const TeamInfo& record, int type, int attribute) {
  const UnitValues* current = record.values->Current(type);
  const UnitValues* base = record.values->Base(type);
  if (current == nullptr || base == nullptr) {
    return false;
  }
  const int cur = current->GetValuePtr(attribute);
  const int baseValue = base->GetValuePtr(attribute);
  const int level = record.researchTopics[attribute].level;
  const auto bound = static_cast<int16_t>(baseValue + baseValue * (level + 1) / 10);
  return record.researchTargets[type][attribute] > cur && baseValue != 0 &&
         bound >= cur + AttributeStep(attribute, baseValue);
}

// A goal that names a type whose values exist; a goal read from elsewhere may name anything.
bool HasGoal(const TeamInfo& record) {
  const int type = record.researchGoal.unitType;
  return record.values->Current(type) != nullptr && record.values->Base(type) != nullptr;
}

// Replaces the team's current values of the goal's type with a copy raised by one step, paid
// from the team's credit.
void TakeResearchStep(int team, TeamInfo& record) {
  const int type = record.researchGoal.unitType;
  const int attribute = record.researchGoal.attribute;
  TeamUnitValues& table = *record.values;
  auto* raised = new UnitValues(*table.Current(type));
  int16_t& value = raised->GetValuePtr(attribute);
  value = static_cast<int16_t>(value +
                               AttributeStep(attribute, table.Base(type)->GetValuePtr(attribute)));
  table.currentValues[type] = raised;  // units built earlier keep the record they hold
  record.upgradeSpending = static_cast<int16_t>(record.upgradeSpending + record.researchCost);
  table.credit = static_cast<int16_t>(table.credit - record.researchCost);
  if (net::NetworkGameActive) {
    Services<NetServices>().SendUnitValuesPacket(team, type);
    Services<NetServices>().SendTeamStatusPacket(team);
  }
}

}  // namespace

int ResearchStep(int base) {
  if (base < 15) {
    return 1;
  }
  if (base < 95) {
    return (base + 5) / 10;
  }
  return 10;
}

int AttributeStep(int attribute, int base) {
  if (attribute == kAttributeShields || attribute == kAttributeHits) {
    return 2 * ResearchStep(base >> 1);
  }
  return ResearchStep(base);
}

void ChooseResearchTopic(int team) {
  if (team < 0 || team >= kTeamCount) {
    return;
  }
  TeamInfo& record = teams[team];
  if (record.kind == kTeamComputer) {
    Services<AiServices>().PlanComputerUpgrades(team);
  }
  record.researchCost = kNoResearchCost;
  record.researchGoal = UpgradeGoal{};
  if (record.values == nullptr) {
    return;
  }
  for (int type = 0; type < kUnitTypeCount; ++type) {
    if ((UnitTypes[type].flags & kUpgradeable) == 0) {
      continue;
    }
    for (int attribute = 0; attribute < kUpgradeableAttributes; ++attribute) {
      if (!IsCandidate(record, type, attribute)) {
        continue;
      }
      // The cost is at least 1: a free step would let the purchase loop run without paying.
      const int16_t cost = std::max<int16_t>(
          1, Services<ScreenServices>().GetUpgradeCost(team, type, attribute));
      if (cost < record.researchCost) {
        record.researchCost = cost;
        record.researchGoal = UpgradeGoal{attribute, type};
      }
    }
  }
}

void AdvanceTeamResearch(int team, int elapsed) {
  if (team < 0 || team >= kTeamCount) {
    return;
  }
  TeamInfo& record = teams[team];
  if ((record.kind != kTeamLocalHuman && record.kind != kTeamComputer) ||
      record.values == nullptr) {
    return;
  }
  if (record.researchCountdown > elapsed) {
    record.researchCountdown = static_cast<int16_t>(record.researchCountdown - elapsed);
    return;
  }
  record.researchCountdown = static_cast<int16_t>(kCountdownPerSpeed * GameFlow().GameSpeed);
  const bool realTime = GameFlow().PlayMode == kPlayModeRealTime;
  if (!HasGoal(record)) {
    ChooseResearchTopic(team);
    if (realTime) {
      return;
    }
  }
  while (HasGoal(record) && record.researchCost <= record.values->credit) {
    TakeResearchStep(team, record);
    ChooseResearchTopic(team);
    if (realTime) {
      return;
    }
  }
}

}  // namespace world
