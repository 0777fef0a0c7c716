// The sections of a saved game that hold the map's and the turn's state: the turn and the wind,
// the deposit and survey grids, and each team's coverage maps and grids. (The deposits' own
// records are the world's: world/deposits.h.)
#pragma once

#include <array>
#include <cstdint>

#include "world/team_info.h"

namespace core {
class SmartFileReader;
class SmartFileWriter;
}  // namespace core

namespace game {

// u8 turn team, u8 current team, s32 turn number, u16 game state, s16 wind speed, s16 wind
// direction, s16 ticks to the next change of wind.
struct SavedTurnState {
  uint8_t turnTeam = 0;
  uint8_t currentTeam = 0;
  int32_t turnNumber = 0;
  uint16_t gameState = 0;
  int16_t windSpeed = 0;
  int16_t windDirection = 0;
  int16_t windCountdown = 0;
};

void WriteTurnState(core::SmartFileWriter& writer);
// False on a short file, or a team, wind speed or direction out of range.
bool ReadTurnState(core::SmartFileReader& reader, SavedTurnState* state);

// The deposit grid, then the survey grid: each the map's width in columns of its height in bytes.
void WriteSquareGrids(core::SmartFileWriter& writer);
// Reads both at the current map's size; false on a short file.
bool ReadSquareGrids(core::SmartFileReader& reader);

// Every deposit record read lies on the map, and every square of the deposit grid names a record.
bool DepositsMatchTheMap();

// Per team 0 to 5 in the game: its radar, scan, sonar and agent maps of 12544 bytes each, then its
// coverage grids.
void WriteTeamMaps(core::SmartFileWriter& writer);
// Reads the maps of the teams that were in the game when it was saved into the maps
// AllocateTeamMaps made for the teams in it now (a team that has left has its maps passed over);
// false on a short file or grids of another size than the map.
bool ReadTeamMaps(core::SmartFileReader& reader, const std::array<bool, world::kPlayerTeams>& savedPresent);

}  // namespace game
