// The scripted small game.
#include "tools/sample_game.h"

#include "game/computer_players.h"
#include "game/paths/air_path.h"
#include "game/paths/builder_path.h"
#include "game/paths/ground_path.h"
#include "screen/message_logs.h"
#include "world/build_rules.h"
#include "world/deposits.h"
#include "world/game_flow_state.h"
#include "world/map_hash_table.h"
#include "world/player_map_grids.h"
#include "world/screen_state.h"
#include "world/team_economy.h"
#include "world/team_info.h"
#include "world/team_unit_values.h"
#include "world/unit.h"
#include "world/unit_flags.h"
#include "world/unit_groups.h"
#include "world/unit_id_hash_table.h"
#include "world/unit_lists.h"
#include "world/world_map.h"

namespace tools {
namespace {

// Builds a fixed small game in the world's global state, in the middle of a turn, with units,
// orders, paths, groups and computer-player data filled in. SetUpSampleGame resets the teams and
// loads the map, then scripts the human, alien and neutral teams, adds filler tanks and recomputes
// the totals. Units go through PlaceSampleUnit, which numbers them per team in the order placed.
// That order matters, because the alien script looks up a human unit by its number.
constexpr int kDepot = 2;
constexpr int kRoad = 13;
constexpr int kMiningStation = 28;
constexpr int kConstructor = 36;
constexpr int kTank = 38;
constexpr int kFighter = 59;
constexpr int kHive = 70;
constexpr int kSpawn = 97;
constexpr int kTree = 135;
constexpr int kEenok = 136;
constexpr int kBabyEenok = 137;

// Team indexes, which also set the range of a unit's id: human ids start from 0, alien ids from
// 8192.
constexpr int kHuman = 0;
constexpr int kAlien = 1;

}  // namespace

world::UNITINFO* PlaceSampleUnit(int type, int team, int x, int y, uint32_t extraFlags) {
  world::TeamInfo& record = world::teams[team];
  record.unitSerial = static_cast<int16_t>(record.unitSerial + 1);
  // Each team has a block of 8192 ids: the alien team's unit with serial 1 gets 8193. Serials must
  // stay below 8192 to keep out of the next team's block.
  const auto id = static_cast<uint16_t>(team * 8192 + record.unitSerial);
  auto* unit = new world::UNITINFO(type, team, id, 0);
  core::SmartPointer held(unit);
  unit->unit_id = record.typeMarks[type];
  // The next mark for this type; after 255 it goes back to 1, so wrapping does not bring up 0.
  record.typeMarks[type] =
      static_cast<uint8_t>(record.typeMarks[type] == 255 ? 1 : record.typeMarks[type] + 1);
  // A square is 64 units wide and 32 leads to its middle. Buildings get 31 more, which puts them
  // by the corner shared with the next squares: column 15 gives 1023, and column 16 starts at
  // 1024.
  const int large = (unit->flags & world::kBuilding) != 0 ? 31 : 0;
  unit->x = static_cast<int16_t>(x * 64 + 32 + large);
  unit->y = static_cast<int16_t>(y * 64 + 32 + large);
  unit->flags |= extraFlags;
  unit->MoveBy(0, 0);
  world::AddUnitToLists(unit, 0);
  world::mapHashTable.AddUnit(unit, false);
  world::unitIdHashTable.AddUnit(unit);
  return unit;
}

void StartSampleTeams(int worldNumber) {
  world::ResetTeams();
  game::ResetComputerPlayers();
  screen::ClearMessageLogs();
  for (int team = 0; team < world::kTeamCount; ++team) {
    // The neutral team gets its unit values even if its kind is kTeamNone.
    if (world::teams[team].kind != world::kTeamNone || team == world::kNeutralTeam) {
      world::InitTeamUnitValues(team);
    }
  }
  // The map has to be loaded before the team maps are allocated, since they take its width and
  // height.
  world::LoadWorldMap(worldNumber);
  world::AllocateTeamMaps(world::worldMap.mapWidth, world::worldMap.mapHeight);
}

namespace {

// Deposits as a new map has them: the blank record 0, a material and a gold deposit under the
// human team's mining station, and one no one mines yet.
void PlaceDeposits(world::UNITINFO* station) {
  // Replaces whatever deposits the list held, leaving only the blank record 0.
  world::deposits.assign(1, world::MineralInfo{});
  const world::MineralInfo found[] = {
      {world::kDepositMaterial, world::kDepositReserve, 15, 5, 6, station},
      {world::kDepositGold, world::kDepositReserve, 16, 6, 3, station},
      {world::kDepositMaterial, world::kDepositReserve, 25, 40, 4, nullptr}};
  for (const world::MineralInfo& deposit : found) {
    // The grid cell holds the deposit's place in the list, read before the push: the three get 1,
    // 2 and 3.
    world::worldMap.depositIndexGrid.Cell(deposit.x, deposit.y) =
        static_cast<uint8_t>(world::deposits.size());
    world::deposits.push_back(deposit);
  }
}

// The station, depot, road and constructor are placed in this order, which makes the constructor
// the fourth; ScriptAlienTeam counts on that.
void ScriptHumanTeam() {
  world::TeamInfo& record = world::teams[kHuman];
  world::UNITINFO* station = PlaceSampleUnit(kMiningStation, kHuman, 15, 5);
  // Its stores part full, so that every turn's mining shows in the team's stock.
  station->storage = 20;
  PlaceDeposits(station);
  world::UNITINFO* depot = PlaceSampleUnit(kDepot, kHuman, 5, 5);
  PlaceSampleUnit(kRoad, kHuman, 8, 5);
  world::UNITINFO* constructor = PlaceSampleUnit(kConstructor, kHuman, 6, 8);
  constructor->first_link = depot;
  const world::BuildEntry road{kRoad, 7, 8};
  constructor->build_list->Insert(&road, core::ObjectArray::kMaxLength);
  constructor->orders = 1;
  constructor->state = 7;
  constructor->path = new game::BuilderPath;

  world::UNITINFO* tanks[3] = {PlaceSampleUnit(kTank, kHuman, 10, 10),
                               PlaceSampleUnit(kTank, kHuman, 11, 10),
                               PlaceSampleUnit(kTank, kHuman, 10, 11)};
  tanks[0]->name = "Old Faithful";
  // The group list must exist before anyone joins. The loop then runs over all three tanks, so the
  // first joins its own group too.
  tanks[0]->CreateGroupList();
  for (world::UNITINFO* tank : tanks) {
    tank->JoinGroup(*tanks[0]);
  }
  // As a selection leaves a new group: standing where it is, each member's target its own square.
  world::HaltGroup(*tanks[0], false);
  world::GameScreenState().GroupHotkeySlots[3] = tanks[0]->group_list;

  world::UNITINFO* moving = PlaceSampleUnit(kTank, kHuman, 14, 20);
  moving->prior_orders.Append({0, 1});
  moving->orders = 2;
  moving->state = 3;
  moving->target_grid_x = 20;
  moving->target_grid_y = 30;
  // Two steps taken of its path, the third under way.
  auto* way = new game::GroundPath(20, 30);
  for (const world::Point step : {world::Point{1, 1}, {1, 1}, {0, 0}, {1, 1}, {0, 1}}) {
    way->AddStep(step.x, step.y);
  }
  way->index = 2;
  way->dx = 1;
  way->dy = 1;
  moving->path = way;
  // Under way as its path's step left it: facing south-east, at the top speed of a diagonal step
  // over plain land (six quarter points).
  moving->SetAngle(3);
  moving->SetMaxVelocity(6);

  world::UNITINFO* fighters[2] = {PlaceSampleUnit(kFighter, kHuman, 12, 12, world::kHovering),
                                  PlaceSampleUnit(kFighter, kHuman, 13, 12, world::kHovering)};
  fighters[0]->plane_height = 64;
  fighters[1]->plane_height = 64;
  fighters[0]->CreateGroupList();
  for (world::UNITINFO* fighter : fighters) {
    fighter->JoinGroup(*fighters[0]);
  }
  // Done before the second fighter gets its patrol: halting makes a member's target its own
  // square, which would replace the target 17, 14 set below.
  world::HaltGroup(*fighters[0], false);
  world::GameScreenState().GroupHotkeySlots[0] = fighters[0]->group_list;
  // The second fighter patrols between two squares, half way along its first leg.
  constexpr int32_t kSquare = 65536;  // one square in 16.16
  // The first leg starts in the middle of square 13, 12 and covers 4 and 2 squares, ending at 17,
  // 14. The second leg below goes back by the same amounts, so the patrol closes.
  auto* out = new game::AirPath(*fighters[1], 4 * kSquare, 2 * kSquare, 5, 13 * 64 + 32,
                                12 * 64 + 32, 17, 14);
  // Two steps are already flown: the length left and both step offsets use the same factor 2 and
  // have to change together.
  out->pixel_length -= 2 * game::kFlightLengthPerStep;
  out->x_step = 2 * 64 * out->delta_x;
  out->y_step = 2 * 64 * out->delta_y;
  fighters[1]->waypoints.PushBack(out);
  fighters[1]->waypoints.PushBack(new game::AirPath(*fighters[1], -4 * kSquare, -2 * kSquare, 5,
                                                    17 * 64 + 32, 14 * 64 + 32, 13, 12));
  // The path in use is the first waypoint itself and not a copy, so its progress shows in both
  // places.
  fighters[1]->path = out;
  fighters[1]->on_patrol = 1;
  fighters[1]->orders = 2;
  fighters[1]->state = 2;
  fighters[1]->target_grid_x = 17;
  fighters[1]->target_grid_y = 14;
  fighters[1]->SetMaxVelocity(4);  // as every flight sets it

  record.selectedUnit = tanks[0];
  record.spyCamSlots[2].used = 1;
  record.spyCamSlots[2].unit = constructor;
  // 416, the middle of column 6, where the constructor stands.
  record.spyCamSlots[2].centreX = 6 * 64 + 32;
  record.spyCamSlots[2].viewRect[2] = 300;
  record.spyCamSlot = 2;
  record.researchTopics[2] = {3, 1000, 250, 2, 1};
  record.standing = 5;
  record.standingHistory[49] = 5;
  record.overlays = {1, 0, 1, 0, 0, 1, 0, 1, 0, 0, 1};
  record.viewState = {2, 640, 700, 0};
  record.victoryStatistics[2] = 4;
  record.nameCounters[kTank] = 2;
  record.researchTargets[kTank][0] = 60;
  record.upgradeSpending = 120;
  world::teamUnitValues[kHuman].credit = 500;

  world::worldMap.surveyGrid.Cell(15, 5) = 1;
  // The scan map is one flat array, row by row: this is row 8, column 6, the constructor's square.
  world::teams[kHuman].scanMap[8 * world::worldMap.mapWidth + 6] = 2;

  screen::MessageLog& log = screen::MessageLogs()[kHuman];
  log.push_back({1656, "Game saved.", nullptr, 0, 0});
  // The constructor's square packed in one number, column in the low 16 bits and row above: 6 and
  // 8 give 524294.
  log.push_back({-1, "Constructor is awaiting orders.", constructor, 6 | 8u << 16, 1});
}

void ScriptAlienTeam() {
  world::TeamInfo& record = world::teams[kAlien];
  record.screenLayout = 4;  // the alien clan's screens
  PlaceSampleUnit(kHive, kAlien, 30, 80);
  world::UNITINFO* spawn = PlaceSampleUnit(kSpawn, kAlien, 28, 78);
  spawn->experience = 150;
  world::playerMapGrids[kAlien].spawn.Cell(30, 80) = 3;

  game::ComputerPlayer& player = game::ComputerPlayers()[kAlien];
  player.strategy = 3;
  player.strategyDraw = 9;
  player.minePercent = 20;
  player.chosenEnemy = kHuman;
  // Looks up the human unit with id 4, the constructor if serials count up from zero.
  // ScriptHumanTeam must have run before, and placing another human unit ahead of the constructor
  // would change which one is found.
  player.knownEnemies.PushBack(
      world::unitIdHashTable.FindUnit(static_cast<int16_t>(kHuman * 8192 + 4)));
  player.exploredMap.assign(
      static_cast<size_t>(world::worldMap.mapWidth) * world::worldMap.mapHeight, 1);
  // Sized from exploredMap, so both maps have one entry for each square.
  player.mineCheckMap.assign(player.exploredMap.size(), 0);
  player.mineCheckMap[10] = 200;
  player.targetPoint = {15, 40};
}

void ScriptNeutralTeam() {
  PlaceSampleUnit(kTree, world::kNeutralTeam, 3, 3);
  world::UNITINFO* adult = PlaceSampleUnit(kEenok, world::kNeutralTeam, 20, 20);
  world::UNITINFO* young = PlaceSampleUnit(kBabyEenok, world::kNeutralTeam, 21, 20);
  // The adult opens the list and joins it itself; the young one then joins through the adult.
  adult->CreateLinkList();
  adult->JoinLinkList(*adult);
  young->JoinLinkList(*adult);
}

void PlaceFillerTanks(int count) {
  const int width = world::worldMap.mapWidth;
  const int height = world::worldMap.mapHeight;
  for (int i = 0; i < count; ++i) {
    // Steps seven squares at a time, row by row, and the remainder keeps the result on the map. On
    // a map 20 wide, i = 3 gives square 21, column 1 of row 1, for the alien team.
    const int square = (i * 7) % (width * height);
    PlaceSampleUnit(kTank, i % 2 == 0 ? kHuman : kAlien, square % width, square / width);
  }
}

}  // namespace

void SetUpSampleGame(int worldNumber, int fillerTanks) {
  StartSampleTeams(worldNumber);
  world::GameFlowState& flow = world::GameFlow();
  flow.GameState = world::kGameStatePlayingTurn;
  flow.TurnNumber = 12;
  flow.WindSpeed = 1;
  flow.WindDirection = 5;
  flow.WindCountdown = 600;
  world::UnitTypeDisabled[40] = 1;
  // The human team comes first because the alien script refers to one of its units. The fillers
  // come last, so their count does not shift the ids of the scripted units.
  ScriptHumanTeam();
  ScriptAlienTeam();
  ScriptNeutralTeam();
  PlaceFillerTanks(fillerTanks);
  // The teams' totals tell the stock that their stores hold, as a running game keeps them.
  for (int team : {kHuman, kAlien}) {
    world::RecomputeTeamTotals(team);
  }
}

}  // namespace tools
