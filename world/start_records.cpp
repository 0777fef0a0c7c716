// The teams' start records.
#include "world/start_records.h"

#include "core/setting_keys.h"
#include "core/settings.h"
#include "world/team_unit_values.h"
#include "world/unit_type_ids.h"

namespace world {
namespace {

// Constructor, Engineer, Bulldozer, Scout, Scanner, Shock Tank, Lightning Cannon, Stasis
// Projector, Biobomb Crawler, Mobile Anti-Aircraft.
constexpr int32_t kAlienCargo[] = {86, 87, 89, 85, 90, 91, 92, 93, 94, 88};
// Constructor, Engineer, Bulldozer, Scout, Scanner, Tank, Assault Gun, Rocket Launcher, Missile
// Crawler, Minelayer, Repair Unit, Mobile Anti-Aircraft.
constexpr int32_t kHumanCargo[] = {36, 45, 46, 37, 44, 38, 39, 40, 41, 43, 47, 42};
constexpr int kBuilderClan = 8;

// What the purchase menu asks for a type: the team's turns times its cost per turn.
int CargoPrice(int team, int type) {
  const UnitValues* values = teamUnitValues[team].Current(type);
  return values == nullptr ? 0 : values->turns * values->build_cost_per_turn;
}

}  // namespace

std::array<StartRecord, kPlayerTeams> startRecords;

std::span<const int32_t> CargoTypesForClan(int clan) {
  if (clan == kAlienClan) {
    return kAlienCargo;
  }
  return kHumanCargo;
}

int BuildDefaultCargo(int team) {
  StartRecord& record = startRecords[team];
  record.cargo.clear();
  record.goldLeft = 0;
  const bool alien = teams[team].clan == kAlienClan;
  record.cargo.push_back(alien ? kAlienConstructor : kConstructor);
  record.cargo.push_back(alien ? kAlienEngineer : kEngineer);
  AddClanExtraBuilders(team, record.cargo);
  return static_cast<int>(record.cargo.size());
}

void AddClanExtraBuilders(int team, std::vector<int32_t>& cargo) {
  if (teams[team].clan != kBuilderClan) {
    return;
  }
  int budget = (core::GlobalSettings().GetSettingInt(core::SettingKey::start_gold) / 3 + 18) / 3;
  const int engineer = CargoPrice(team, kEngineer);
  const int constructor = CargoPrice(team, kConstructor);
  // A free builder would be bought for ever.
  if (engineer < 1 || constructor < 1) {
    return;
  }
  while (budget >= engineer) {
    cargo.push_back(kEngineer);
    budget -= engineer;
    if (budget >= constructor) {
      cargo.push_back(kConstructor);
      budget -= constructor;
    }
  }
}

void ClearTeamUnitTypeTable(int team) { teams[team].researchTargets = {}; }

}  // namespace world
