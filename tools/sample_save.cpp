// The sample saved games.
#include "tools/sample_save.h"

#include <cstdlib>
#include <utility>
#include <vector>

#include "core/setting_keys.h"
#include "core/settings.h"
#include "game/save_slots.h"
#include "game/saved_game.h"
#include "game/victory/victory_state.h"
#include "os/calendar.h"
#include "tools/game_folder.h"
#include "tools/sample_game.h"
#include "world/game_flow_state.h"
#include "world/game_timer.h"
#include "world/screen_state.h"
#include "world/team_info.h"
#include "world/unit.h"
#include "world/unit_flags.h"
#include "world/unit_list_files.h"
#include "world/unit_orders.h"
#include "world/unit_type_ids.h"
#include "world/world_map.h"

namespace tools {
namespace {

// The save's stamp comes from the calendar: fixed, the file is the same every time.
constexpr uint32_t kSaveCalendar = 1700000000;
constexpr int kHumanClan = 2;
constexpr int kPlayer = 0;
constexpr int kEnemy = 1;
// The worlds of the sample set the games are played on (tools/sample_worlds.h).
constexpr int kContinentWorld = 0;
constexpr int kArchipelagoWorld = 1;
constexpr int kFieldWorld = 4;

using core::SettingKey;

// The settings a sample game is set up and saved with: every integer setting at its default (the
// save carries the game's options), the game type, team 0 with red and team 1 with green as the
// aliens, of the kinds given, no other team. Put back when the object goes.
class SampleGameSettings {
 public:
  SampleGameSettings(int saveType, int playerKind, int enemyKind, int playMode) {
    for (int key = 0; key < core::kSettingKeyCount; ++key) {
      if ((core::kSettingKeys[key].flags & (core::kSettingSection | core::kSettingString)) == 0) {
        Set(static_cast<SettingKey>(key), core::DefaultSettingInt(static_cast<SettingKey>(key)));
      }
    }
    const std::pair<SettingKey, int32_t> teams[] = {
        {SettingKey::red_team_player, playerKind},
        {SettingKey::red_team_clan, kHumanClan},
        {SettingKey::green_team_player, enemyKind},
        {SettingKey::green_team_clan, world::kAlienClan},
        {SettingKey::blue_team_player, world::kTeamNone},
        {SettingKey::gray_team_player, world::kTeamNone},
        {SettingKey::yellow_team_player, world::kTeamNone},
        {SettingKey::magenta_team_player, world::kTeamNone},
        {SettingKey::game_file_type, saveType},
        {SettingKey::play_mode, playMode}};
    for (const auto& [key, value] : teams) {
      Set(key, value);
    }
  }
  ~SampleGameSettings() {
    for (auto kept = kept_.rbegin(); kept != kept_.rend(); ++kept) {
      core::GlobalSettings().SetSettingInt(kept->first, kept->second);
    }
  }

 private:
  void Set(SettingKey key, int32_t value) {
    kept_.emplace_back(key, core::GlobalSettings().SetSettingInt(key, value));
  }

  std::vector<std::pair<SettingKey, int32_t>> kept_;
};

// The square nearest to (x, y), ring by ring, whose surface is one of `surfaces`; (x, y) itself
// when the map has none.
std::pair<int, int> NearestSquare(int x, int y, uint8_t surfaces) {
  const world::WorldMap& map = world::worldMap;
  for (int ring = 0; ring < std::max(map.mapWidth, map.mapHeight); ++ring) {
    for (int dy = -ring; dy <= ring; ++dy) {
      for (int dx = -ring; dx <= ring; ++dx) {
        const int sx = x + dx;
        const int sy = y + dy;
        if (std::max(std::abs(dx), std::abs(dy)) != ring || sx < 0 || sy < 0 ||
            sx >= map.mapWidth || sy >= map.mapHeight) {
          continue;
        }
        if ((map.surfaceMap[static_cast<size_t>(sy) * map.mapWidth + sx] & surfaces) != 0) {
          return {sx, sy};
        }
      }
    }
  }
  return {x, y};
}

// A unit of the type on the land square nearest to (x, y).
world::UNITINFO* OnLand(int type, int team, int x, int y) {
  const auto [landX, landY] = NearestSquare(x, y, world::kSurfaceLand);
  return PlaceSampleUnit(type, team, landX, landY);
}

// Two teams with a base each, on the archipelago: the player's depot, mining station and tanks,
// the enemy's hive, harvester, spawn and tank. Both mine, so neither has lost a game of the
// first victory type.
void PlaceTwoBases() {
  OnLand(world::kDepot, kPlayer, 10, 10);
  OnLand(world::kMiningStation, kPlayer, 14, 10);
  OnLand(world::kTank, kPlayer, 12, 14);
  OnLand(world::kTank, kPlayer, 16, 14);
  OnLand(world::kHive, kEnemy, 48, 34);
  OnLand(world::kMaterialHarvester, kEnemy, 52, 34);
  OnLand(world::kSpawn, kEnemy, 44, 34);
  OnLand(world::kTank, kEnemy, 46, 38);
}

// Custom victory: the enemy's Lightning Cannon must be disabled, and is for twenty turns.
void ScriptCustomVictory() {
  PlaceTwoBases();
  world::UNITINFO* target = OnLand(world::kLightningCannon, kEnemy, 42, 30);
  target->missionFlags = game::kRoleMustBeDisabled;
  target->status |= world::kStatusDisabled;
  target->disable_timer = 20 * world::kTicksPerTurn;
}

// Mission 21: the player's Air Transport (which the mission's goals track) stands on the
// goal area, square (50, 50) of the continent.
void ScriptMission21() {
  PlaceSampleUnit(world::kAirTransport, kPlayer, 50, 50);
  OnLand(world::kTank, kPlayer, 47, 52);
  OnLand(world::kDepot, kPlayer, 44, 52);
  OnLand(world::kHive, kEnemy, 70, 62);
  OnLand(world::kTank, kEnemy, 66, 60);
}

// Scenario 8: the player's Sea Transport by the shore, and two each of the three weapons it must
// carry off.
void ScriptScenario8() {
  const auto [seaX, seaY] = NearestSquare(30, 56, world::kSurfaceWater);
  PlaceSampleUnit(world::kSeaTransport, kPlayer, seaX, seaY);
  int x = 34;
  for (const int weapon :
       {world::kLightningCannon, world::kStasisProjector, world::kConcordAssaultGun}) {
    OnLand(weapon, kPlayer, x, 56);
    OnLand(weapon, kPlayer, x, 58);
    x += 2;
  }
  OnLand(world::kHive, kEnemy, 76, 56);
  OnLand(world::kTank, kEnemy, 72, 58);
}

// A battle on the field: the player's three tanks set out to attack the enemy's three, 15 squares
// east of them. Each team has a mining station far from the fight, so neither has lost a game of
// the first victory type before the tanks meet.
void ScriptTankBattle() {
  PlaceSampleUnit(world::kMiningStation, kPlayer, 2, 8);
  PlaceSampleUnit(world::kMiningStation, kEnemy, 28, 8);
  for (int i = 0; i < 3; ++i) {
    world::UNITINFO* enemy = PlaceSampleUnit(world::kTank, kEnemy, 23, 14 + 2 * i);
    world::UNITINFO* tank = PlaceSampleUnit(world::kTank, kPlayer, 8, 14 + 2 * i);
    tank->first_link = enemy;
    tank->target_grid_x = enemy->grid_x;
    tank->target_grid_y = enemy->grid_y;
    tank->SetOrder(world::kOrderAttacking, 0);
  }
}

struct SampleSave {
  const char* fileName;
  const char* description;
  int saveType;
  int16_t victoryType;
  int playerKind;  // the kinds teams 0 and 1 are set up with (a demo saves both as computers)
  int enemyKind;
  int worldNumber;  // of the sample set; the small scripted game picks its own
  int32_t turn;
  void (*script)();  // the game's units; null for the small scripted game
  int playMode = 1;  // of the game's options: simultaneous turns, or one team after another (0)
};

bool WriteSave(const SampleSave& save) {
  const os::ScopedFixedCalendar calendar(kSaveCalendar);
  const SampleGameSettings settings(save.saveType, save.playerKind, save.enemyKind, save.playMode);
  const int16_t victoryType = core::CurrentVictoryType;
  core::CurrentVictoryType = save.victoryType;
  if (save.script == nullptr) {
    SetUpSampleGame(kSampleGameWorld, 0);
  } else {
    StartSampleTeams(save.worldNumber);
    world::GameFlow().GameState = world::kGameStatePlayingTurn;
    world::GameFlow().TurnNumber = save.turn;
    save.script();
  }
  world::TheGameTimer().ResetElapsed(0);
  const bool saved = game::SaveGame(save.fileName, save.description, false);
  world::DestroyGameUnits();
  game::ClearGameRecords();
  world::GameFlow() = {};
  world::GameScreenState() = {};
  world::worldMap = {};
  core::CurrentVictoryType = victoryType;
  return saved;
}

}  // namespace

bool WriteSampleSaves(const std::string& folder, std::string* error) {
  const GameFolder game(folder.empty() || folder.back() == '/' ? folder : folder + "/");
  if (game.status() != 0) {
    *error = "cannot open the sample resources in " + folder + " (code " +
             std::to_string(game.status()) + ")";
    return false;
  }
  const SampleSave saves[] = {
      {"save1.dta", "Sample game", game::kSaveCustom, game::kVictoryKillMiningStations,
       world::kTeamLocalHuman, world::kTeamComputer, kSampleGameWorld, 12, nullptr},
      {"save2.dta", "Custom victory", game::kSaveCustom, game::kVictoryCustom,
       world::kTeamLocalHuman, world::kTeamComputer, kArchipelagoWorld, 3, ScriptCustomVictory},
      {"save21.cam", "Mission 21", game::kSaveCampaign, game::kVictoryKillMiningStations,
       world::kTeamLocalHuman, world::kTeamComputer, kContinentWorld, 1, ScriptMission21},
      {"save8.sce", "Carry off", game::kSaveScenario, game::kVictoryKillMiningStations,
       world::kTeamLocalHuman, world::kTeamComputer, kContinentWorld, 1, ScriptScenario8},
      {"save1.dmo", "Demo", game::kSaveDemo, game::kVictoryKillMiningStations, world::kTeamComputer,
       world::kTeamComputer, kArchipelagoWorld, 1, PlaceTwoBases},
      {"save3.dta", "Tank battle", game::kSaveCustom, game::kVictoryKillMiningStations,
       world::kTeamLocalHuman, world::kTeamComputer, kFieldWorld, 1, ScriptTankBattle,
       world::kPlayModeTurns},
      {"save1.sce", "Mission 1", game::kSaveScenario, game::kVictoryKillMiningStations,
       world::kTeamLocalHuman, world::kTeamComputer, kContinentWorld, 1, PlaceTwoBases},
      {"save2.sce", "Mission 2", game::kSaveScenario, game::kVictoryKillMiningStations,
       world::kTeamLocalHuman, world::kTeamComputer, kArchipelagoWorld, 1, PlaceTwoBases},
      {"save1.mps", "Two Bases", game::kSaveMps, game::kVictoryKillMiningStations,
       world::kTeamLocalHuman, world::kTeamComputer, kContinentWorld, 1, PlaceTwoBases},
  };
  for (const SampleSave& save : saves) {
    if (!WriteSave(save)) {
      *error = "cannot write " + folder + "/" + save.fileName;
      return false;
    }
  }
  return true;
}

}  // namespace tools
