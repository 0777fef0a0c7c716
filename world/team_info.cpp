// The team records: their reset for a new game, their coverage maps and their unit values.
#include "world/team_info.h"

#include <algorithm>

#include "core/setting_keys.h"
#include "core/settings.h"
#include "world/ai_services.h"
#include "world/game_flow_services.h"
#include "world/player_map_grids.h"
#include "world/screen_services.h"
#include "world/team_unit_values.h"
#include "world/world_map.h"

namespace world {
namespace {

// Sets up the team records for a new game and answers questions about coverage and unit values
// from them. ResetTeams must run before AllocateTeamMaps, because the reset reads each player's
// kind from the settings and that kind decides who gets maps. The unit values live in
// teamUnitValues, and the records only point to them.
constexpr int32_t kSpyCamResetZoom = 18;

int TeamSetting(core::SettingKey first, int team) {
  // The settings keys must follow one another in team order, starting with the red team's.
  return core::GlobalSettings().GetSettingInt(
      static_cast<core::SettingKey>(static_cast<int>(first) + team));
}

void ResetTeam(int team) {
  Services<AiServices>().ClearPurchaseList(team);
  Services<AiServices>().ClearUnitCounts(team);
  TeamInfo& record = teams[team];
  // Assigning a fresh record releases the selected unit and the Spy Cam slots' units.
  record = TeamInfo{};
  record.typeMarks.fill(1);
  record.reservedBytes.fill(0xFF);
  record.researchGoal = UpgradeGoal{};
  if (team != kNeutralTeam) {
    const int kind = TeamSetting(core::SettingKey::red_team_player, team);
    const int clan = TeamSetting(core::SettingKey::red_team_clan, team);
    // A setting outside the known range falls back to no player, and a bad clan number to 0.
    record.kind = kind >= kTeamNone && kind <= kTeamOut ? static_cast<uint8_t>(kind) : kTeamNone;
    record.clan = clan >= 0 && clan <= kAlienClan ? static_cast<uint8_t>(clan) : 0;
  }
  for (SpyCamSlot& slot : record.spyCamSlots) {
    slot.zoom = kSpyCamResetZoom;
  }
}

}  // namespace

std::array<TeamInfo, kTeamCount> teams;

void CountUnitLost(int team, int type) {
  if (team >= 0 && team < kTeamCount && type >= 0 && type < kUnitTypeCount) {
    int16_t& lost = teams[team].nameCounters[type];
    // The sum is made as an int, so the count stops at INT16_MAX instead of wrapping to a negative
    // number.
    lost = static_cast<int16_t>(std::min(lost + 1, INT16_MAX));
  }
}

void ResetTeams() {
  for (int team = kTeamCount - 1; team >= 0; --team) {
    ResetTeam(team);
  }
  // This needs its own pass after the resets, since assigning a fresh record also overwrites the
  // values pointer.
  for (int team = 0; team < kTeamCount; ++team) {
    teamUnitValues[team].NewTotals();
    teams[team].values = &teamUnitValues[team];
  }
  Services<ScreenServices>().ClearMessageLogs();
}

void AllocateTeamMaps(int mapWidth, int mapHeight) {
  for (int team = 0; team < kTeamCount; ++team) {
    TeamInfo& record = teams[team];
    for (std::vector<uint8_t>* map :
         {&record.radarMap, &record.scanMap, &record.sonarMap, &record.agentMap}) {
      if (record.kind != kTeamNone) {
        map->assign(kCoverageMapBytes, 0);
      } else {
        // Clearing alone would keep the memory from an earlier game.
        map->clear();
        map->shrink_to_fit();
      }
    }
    if (record.kind != kTeamNone && team < kPlayerTeams) {
      playerMapGrids[team].Allocate(mapWidth, mapHeight);
      Services<GameFlowServices>().InitThreatMap(team);
    }
  }
}

UnitValues* GetUnitValues(const TeamInfo& team, int type) {
  return team.values != nullptr ? team.values->Current(type) : nullptr;
}

uint8_t CoverageAt(const std::vector<uint8_t>& map, int x, int y) {
  if (!IsMapSquare(x, y)) {
    return 0;
  }
  const size_t index = static_cast<size_t>(SquareIndex(x, y));
  // A team without maps has empty vectors, so its coverage reads as 0 everywhere.
  return index < map.size() ? map[index] : 0;
}

}  // namespace world
