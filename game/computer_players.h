// The six computer-player records: what a computer team keeps from turn to turn and across a
// saved game (its strategy, its picture of the enemy, its two square maps and where it aims).
// Tasks and reminders are not saved: a loaded record starts a fresh first turn, which rebuilds
// them from the units on the map. Game flow keeps them, since saved games carry them; the computer
// player above it works on them.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/smart_list.h"
#include "world/point.h"
#include "world/team_info.h"

namespace core {
class SmartFileReader;
class SmartFileWriter;
}  // namespace core

namespace game {

struct ComputerPlayer {
  int16_t team = 0;
  int32_t strategy = 0;
  int16_t strategyDraw = -1;     // -1 until drawn at the first turn
  int16_t minePercent = -1;      // -1 until drawn at the first turn
  int16_t chosenEnemy = -1;      // the team attacked first; -1 none
  core::SmartList knownEnemies;  // enemy units the team has spotted
  // Column-major maps of the current map's size (the cells of column x together); empty until the
  // team's first turn. Explored: bit 0 seen, bit 1 meant to be mined. Mine check: how strongly an
  // enemy mine is suspected on the square, or that it was searched.
  std::vector<uint8_t> exploredMap;
  std::vector<uint8_t> mineCheckMap;
  world::Point targetPoint{1, 1};  // where the team's attacks aim
};

// Teams 0 to 5.
std::array<ComputerPlayer, world::kPlayerTeams>& ComputerPlayers();

// Every record as for a new game: strategy 0, draws unset, no enemy chosen or known, no maps; the
// target point is kept.
void ResetComputerPlayers();

// For every team of kind 2 (computer), in team order: s16 team, s32 strategy, s16 0, s16
// strategy draw, s16 mine percent, s16 chosen enemy, the known enemies as a unit list, then for
// each map s16 1 and its bytes (map width columns of map height bytes) or s16 0, and s16 x, s16 y
// of the target point.
void SaveComputerPlayers(core::SmartFileWriter& writer);
// Resets every record, then reads the records of the teams of kind 2; the team number read is
// replaced by the record's own, only bits 0 and 1 of the explored map are kept. A short file or
// a known enemy that is no unit answers false and leaves every record reset.
bool LoadComputerPlayers(core::SmartFileReader& reader);

}  // namespace game
