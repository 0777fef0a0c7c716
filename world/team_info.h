// The seven team records: the six playing teams (0 red, 1 green, 2 blue, 3 gray, 4 yellow,
// 5 magenta) and the neutral team 6 of creatures, trees and other neutral objects. Who plays each
// team, its clan, its research, its game statistics, what its screen looked like when its turn
// ended, and its four coverage maps.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/smart_object.h"
#include "world/map_size.h"
#include "world/unit_types.h"
#include "world/unit_values.h"

namespace world {

struct TeamUnitValues;

constexpr int kTeamCount = 7;
constexpr int kPlayerTeams = 6;  // teams 0 to 5
constexpr int kNeutralTeam = 6;

// Who plays a team. Stored in saved games and sent to peers: never renumber.
constexpr uint8_t kTeamNone = 0;  // the team is not in the game
constexpr uint8_t kTeamLocalHuman = 1;
constexpr uint8_t kTeamComputer = 2;
constexpr uint8_t kTeamRemoteHuman = 3;  // played on another computer, not simulated here
constexpr uint8_t kTeamOut = 4;          // resigned, stopped responding or left

// Clans 1 to 8 are human; clan 9 is the alien clan; 0 is none chosen.
constexpr int kAlienClan = 9;

// Bytes of one coverage map, indexed y * mapWidth + x whatever the map's size.
constexpr int kCoverageMapBytes = kMaxMapSize * kMaxMapSize;

// What the research of one upgradeable attribute stands at. Saved and sent to peers whole as
// 13 bytes: s16 level, s32 total, s32 progress, s16 count, u8 flag. Only the level is read by the
// research rules; the rest is held, shown by the status panel and carried.
struct ResearchTopic {
  int16_t level = 0;
  int32_t total = 0;     // the status bar shows progress over total
  int32_t progress = 0;
  int16_t count = 0;
  uint8_t flag = 0;  // the panel clears it (and speaks) when a research centre is selected
};

// A team's next upgrade choice; -1, -1 when none.
struct UpgradeGoal {
  int32_t attribute = -1;  // numbered as UnitValues::GetValuePtr
  int32_t unitType = -1;
};

// The overlay toggles a team's screen state keeps, in their stored order: Range, Fog, Scan,
// Status, Colors, Hits, minimap 2x, minimap filter, Grid, Survey, Names.
constexpr int kOverlayCount = 11;
constexpr int kOverlayFog = 1;

// One Spy Cam camera.
struct SpyCamSlot {
  uint8_t used = 0;
  int32_t zoom = 0;          // 18 after a reset
  core::SmartPointer unit;   // the unit it follows, or null
  int16_t centreX = 0;
  int16_t centreY = 0;
  int32_t viewRect[4] = {};
  int16_t spare = 0;  // held and saved; no rule reads it
};

// The entries of TeamInfo::victoryStatistics, which the mission report shows. Saved with a game:
// never renumber.
constexpr int kStatMiningStationsBuilt = 0;
constexpr int kStatBuildingsBuilt = 1;
constexpr int kStatMobileUnitsBuilt = 2;
constexpr int kStatMiningStationsCaptured = 3;
constexpr int kStatBuildingsCaptured = 4;
constexpr int kStatMobileUnitsCaptured = 5;
constexpr int kStatMiningStationsLost = 6;
constexpr int kStatBuildingsLost = 7;
constexpr int kStatMobileUnitsLost = 8;
constexpr int kStatAnimalsKilled = 9;

// Plain data: clearing a record is assigning TeamInfo{}, which releases the units it holds.
struct TeamInfo {
  uint8_t kind = kTeamNone;
  uint8_t turnEnded = 0;
  // Per unit type, the serial number of the team's next unit of the type: 1 to 255, then 1.
  std::array<uint8_t, kUnitTypeCount> typeMarks = {};
  uint8_t clan = 0;
  std::array<ResearchTopic, kUpgradeableAttributes> researchTopics = {};
  int16_t standing = 0;      // compared between teams by the computer player
  int16_t screenLayout = 0;  // the layout 0 to 6 of this team's game screen
  int16_t unitSerial = 0;    // new units' ids are team * 8192 + this counter, 1 to 8190
  std::array<uint8_t, 24> reservedBytes = {};  // 0xFF after a reset; saved
  TeamUnitValues* values = nullptr;  // always the team's own table once reset
  core::SmartPointer selectedUnit;   // selected when the team's screen state was stored
  std::array<int16_t, 4> viewState = {};  // the main view's zoom and centre
  // Range, Fog, Scan, Status, Colors, Hits, minimap 2x, minimap filter, Grid, Survey, Names.
  std::array<uint8_t, kOverlayCount> overlays = {};
  // Mining stations, buildings and mobile units built, captured and lost (in that order of
  // three), then animals killed.
  std::array<int16_t, 10> victoryStatistics = {};
  int16_t upgradeSpending = 0;  // gold spent on research
  std::array<int16_t, 50> standingHistory = {};  // the last 50 turns' standing, oldest first
  std::array<int16_t, kUnitTypeCount> nameCounters = {};  // per type, the team's units lost
  uint8_t spyCamOn = 0;
  uint8_t spyCamCycle = 0;
  int16_t spyCamSlot = 0;
  std::array<SpyCamSlot, 8> spyCamSlots = {};
  // Per type and attribute, the value up to which research may raise the current value; filled
  // by the computer player.
  std::array<std::array<int16_t, kUpgradeableAttributes>, kUnitTypeCount> researchTargets = {};
  UpgradeGoal researchGoal;
  int16_t researchCost = 0;  // 0x7FFF when no topic is chosen
  int16_t researchCountdown = 0;  // ticks until the next research step
  uint8_t paused = 0;
  // kCoverageMapBytes each while the team is in the game, empty otherwise: per square the count
  // of the team's scanners that cover it.
  std::vector<uint8_t> scanMap;
  std::vector<uint8_t> radarMap;
  std::vector<uint8_t> sonarMap;
  std::vector<uint8_t> agentMap;
};

extern std::array<TeamInfo, kTeamCount> teams;

// A team played on another computer: its owner resolves what happens to its units and sends it.
inline bool IsRemoteTeam(int team) { return team >= 0 && team < kTeamCount && teams[team].kind == kTeamRemoteHuman; }

// One more unit of the type lost to the team (a counter that stops at its 16-bit limit).
void CountUnitLost(int team, int type);

// Resets all seven records for a new or loaded game: each cleared (releasing the units it
// holds), every typeMarks entry 1, reservedBytes 0xFF, no research goal, Spy Cam slots at zoom
// 18; teams 0 to 5 take their kind and clan from their settings (a value outside the known kinds
// or clans counts as 0), team 6 has neither. Every team's unit values get new empty totals, and
// the computer player's per-team tables and the message logs are emptied.
void ResetTeams();

// Gives each team in the game its four coverage maps, cleared, and an absent team none; teams 0
// to 5 in the game also get their coverage grids for a map of that size and their threat map.
void AllocateTeamMaps(int mapWidth, int mapHeight);

// The count in one of a team's coverage maps for square (x, y) of the current map; 0 off the map
// and for a map the team does not have.
uint8_t CoverageAt(const std::vector<uint8_t>& map, int x, int y);

// The team's current values of a unit type; null for a number that is no type, or before the
// team's values were built.
UnitValues* GetUnitValues(const TeamInfo& team, int type);

}  // namespace world
