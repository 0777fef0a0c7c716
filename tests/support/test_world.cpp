// Setting up and tearing down the world model around a test.
#include "tests/support/test_world.h"

#include "core/clan_attributes.h"
#include "core/resource_archive.h"
#include "core/resource_stream.h"
#include "core/resources.h"
#include "core/settings.h"
#include "net/net_state.h"
#include "tools/sample_resources.h"
#include "world/deposits.h"
#include "world/game_flow_state.h"
#include "world/player_map_grids.h"
#include "world/random.h"
#include "world/screen_state.h"
#include "world/team_info.h"
#include "world/team_unit_values.h"
#include "world/unit_list_files.h"
#include "world/unit_lists.h"
#include "world/unit_types.h"
#include "world/world_map.h"

namespace testing_support {
namespace {

// Gives each test a clean world model and takes it down again. The TestWorld constructor clears
// the globals, seeds the random generator, installs the test's services and sets every player team
// to none; the test then loads resources, sets teams and starts a game as needed. The destructor
// clears the same globals and undoes the settings, which ClearWorld does not touch.
void ClearWorld() {
  // The units first, while the services and tables they may ask for are still there.
  world::DestroyGameUnits();
  world::FiringUnits.Clear();
  for (core::SmartList& list : world::TeamUnitLists) {
    list.Clear();
  }
  world::PendingUnitEvents.Clear();
  world::deposits.clear();
  world::worldMap = {};
  world::revealAll = false;
  world::InstallServices<world::GameFlowServices>(nullptr);
  world::InstallServices<world::ScreenServices>(nullptr);
  world::InstallServices<world::AiServices>(nullptr);
  world::InstallServices<world::NetServices>(nullptr);
  world::InstallServices<world::SoundServices>(nullptr);
  world::GameFlow() = {};
  world::GameScreenState() = {};
  net::NetworkGameActive = 0;
  for (world::TeamInfo& team : world::teams) {
    team = world::TeamInfo{};
  }
  for (world::TeamUnitValues& table : world::teamUnitValues) {
    table = world::TeamUnitValues{};
  }
  for (world::PlayerMapGrids& grids : world::playerMapGrids) {
    grids.Free();
  }
  world::UnitTypes = {};
  core::CloseClanAttributes();
  core::SetUnitTypeNameFunction(nullptr);
  core::Resources() = core::ResourceArchive();
}

// The sample resource file, built once for the whole test program.
const std::vector<uint8_t>& SampleResourceFile() {
  static const std::vector<uint8_t> bytes = tools::BuildSampleResourceFile();
  return bytes;
}

// Relies on the teams' keys following one another in the enum, in team order from red.
core::SettingKey TeamKey(core::SettingKey first, int team) {
  return static_cast<core::SettingKey>(static_cast<int>(first) + team);
}

}  // namespace

TestWorld::TestWorld() {
  ClearWorld();
  world::GameRandom().Seed(kSeed);
  // The world now refers to this object's own services; the destructor runs ClearWorld to detach
  // them while they still exist.
  world::InstallServices<world::GameFlowServices>(&gameFlow);
  world::InstallServices<world::ScreenServices>(&screen);
  world::InstallServices<world::AiServices>(&ai);
  world::InstallServices<world::NetServices>(&net);
  world::InstallServices<world::SoundServices>(&sound);
  // Has to follow ClearWorld, which empties the table.
  world::UnitTypes = world::DefaultUnitTypes;
  world::SetTeamFlags();
  for (int team = 0; team < world::kPlayerTeams; ++team) {
    SetTeam(team, world::kTeamNone, 0);
  }
}

TestWorld::~TestWorld() {
  ClearWorld();
  // Back to the values from before the test, the first change of each setting last.
  for (auto it = savedSettings_.rbegin(); it != savedSettings_.rend(); ++it) {
    core::GlobalSettings().SetSettingInt(it->first, it->second);
  }
}

void TestWorld::UseResourceFile(std::vector<uint8_t> bytes) {
  // Drops the previous archive first, so only the new file's resources are found. The clan
  // attributes are opened after the file is in place.
  core::Resources() = core::ResourceArchive();
  core::Resources().OpenFile(core::MakeMemoryResourceStream(std::move(bytes)));
  core::OpenClanAttributes();
  core::SetUnitTypeNameFunction(world::UnitTypeName);
}

// Passes a copy, so the shared bytes stay intact for the next test.
void TestWorld::UseSampleResources() { UseResourceFile(SampleResourceFile()); }

void TestWorld::SetSetting(core::SettingKey key, int32_t value) {
  // SetSettingInt hands back the value it replaced, which is what the destructor restores. A
  // setting changed in another way is not undone.
  savedSettings_.emplace_back(key, core::GlobalSettings().SetSettingInt(key, value));
}

void TestWorld::SetTeam(int team, int kind, int clan) {
  SetSetting(TeamKey(core::SettingKey::red_team_player, team), kind);
  SetSetting(TeamKey(core::SettingKey::red_team_clan, team), clan);
}

void TestWorld::StartGame(int mapWidth, int mapHeight) {
  world::ResetTeams();
  for (int team = 0; team < world::kTeamCount; ++team) {
    // The neutral team gets its unit values even when its kind is none.
    if (world::teams[team].kind != world::kTeamNone || team == world::kNeutralTeam) {
      world::InitTeamUnitValues(team);
    }
  }
  world::AllocateTeamMaps(mapWidth, mapHeight);
}

}  // namespace testing_support
