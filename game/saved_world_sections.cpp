// The map and turn sections of a saved game.
#include "game/saved_world_sections.h"

#include "core/smart_file_reader.h"
#include "core/smart_file_writer.h"
#include "world/deposits.h"
#include "world/game_flow_state.h"
#include "world/player_map_grids.h"
#include "world/team_info.h"
#include "world/unit.h"
#include "world/world_map.h"

namespace game {
namespace {

// Saves and restores the turn and wind, the two square grids, and the coverage maps and grids of
// the teams in the game. The square grids carry no size of their own, so the map's width and
// height must be set before they are read. The turn state is handed to the caller, while grids and
// team maps go straight into the world's own records. DepositsMatchTheMap compares the deposit
// records with the deposit grid, so it has to run after both were read.
constexpr int16_t kWindSpeeds = 3;  // calm, 1 and 2

// Writes each column as one run starting at its cell 0, which relies on the cells of a column
// lying next to each other in memory.
void WriteGrid(core::SmartFileWriter& writer, world::ByteGrid& grid) {
  for (int x = 0; x < grid.Width(); ++x) {
    writer.WriteBytes(&grid.Cell(x, 0), grid.Height());
  }
}

// The grid is sized to the map before reading, so a short file leaves it at the new size with only
// part of its content.
bool ReadGrid(core::SmartFileReader& reader, world::ByteGrid& grid) {
  grid.Allocate(world::worldMap.mapWidth, world::worldMap.mapHeight);
  for (int x = 0; x < grid.Width(); ++x) {
    reader.ReadBytes(&grid.Cell(x, 0), grid.Height());
  }
  return !reader.Failed();
}

bool IsOnMap(int x, int y) {
  return x >= 0 && y >= 0 && x < world::worldMap.mapWidth && y < world::worldMap.mapHeight;
}

bool GridMatchesMap(world::ByteGrid& grid) {
  return grid.Width() == world::worldMap.mapWidth && grid.Height() == world::worldMap.mapHeight;
}

// The four coverage maps in their saved order.
std::array<std::vector<uint8_t>*, 4> CoverageMaps(world::TeamInfo& team) {
  return {&team.radarMap, &team.scanMap, &team.sonarMap, &team.agentMap};
}

}  // namespace

void WriteTurnState(core::SmartFileWriter& writer) {
  const world::GameFlowState& flow = world::GameFlow();
  writer.WriteByte(flow.TurnTeam);
  writer.WriteByte(flow.CurrentTeam);
  writer.WriteInt(flow.TurnNumber);
  writer.WriteShort(flow.GameState);
  writer.WriteShort(flow.WindSpeed);
  writer.WriteShort(flow.WindDirection);
  writer.WriteShort(flow.WindCountdown);
}

bool ReadTurnState(core::SmartFileReader& reader, SavedTurnState* state) {
  // Reading into a local leaves the caller's state untouched when a value is refused.
  SavedTurnState read;
  reader.ReadByte(&read.turnTeam);
  reader.ReadByte(&read.currentTeam);
  reader.ReadInt(&read.turnNumber);
  reader.ReadShort(&read.gameState);
  reader.ReadShort(&read.windSpeed);
  reader.ReadShort(&read.windDirection);
  reader.ReadShort(&read.windCountdown);
  // The teams index the team records (the current team one of the six players'), the direction
  // the eight steps.
  if (reader.Failed() || read.turnTeam >= world::kTeamCount || read.currentTeam >= world::kPlayerTeams ||
      read.windSpeed < 0 || read.windSpeed >= kWindSpeeds || read.windDirection < 0 ||
      read.windDirection >= world::kDirections) {
    return false;
  }
  *state = read;
  return true;
}

void WriteSquareGrids(core::SmartFileWriter& writer) {
  WriteGrid(writer, world::worldMap.depositIndexGrid);
  WriteGrid(writer, world::worldMap.surveyGrid);
}

bool ReadSquareGrids(core::SmartFileReader& reader) {
  return ReadGrid(reader, world::worldMap.depositIndexGrid) && ReadGrid(reader, world::worldMap.surveyGrid);
}

bool DepositsMatchTheMap() {
  for (const world::MineralInfo& deposit : world::deposits) {
    // The first record is exempt from the position test. With no records the loop body never runs,
    // so front() is not called on an empty list.
    if (&deposit != &world::deposits.front() && !IsOnMap(deposit.x, deposit.y)) {
      return false;
    }
  }
  world::ByteGrid& grid = world::worldMap.depositIndexGrid;
  for (int x = 0; x < grid.Width(); ++x) {
    for (int y = 0; y < grid.Height(); ++y) {
      // With 5 records, cells of 0 to 4 pass and a 5 is refused. A 0 passes even when there are no
      // records at all.
      if (grid.Cell(x, y) >= world::deposits.size() && grid.Cell(x, y) != 0) {
        return false;
      }
    }
  }
  return true;
}

void WriteTeamMaps(core::SmartFileWriter& writer) {
  for (int team = 0; team < world::kPlayerTeams; ++team) {
    world::TeamInfo& record = world::teams[team];
    // A team not in the game takes no bytes here, which is why ReadTeamMaps must be told who was
    // present at the time of saving.
    if (record.kind == world::kTeamNone) {
      continue;
    }
    for (const std::vector<uint8_t>* map : CoverageMaps(record)) {
      // A map not made yet is saved cleared, so that the section keeps its size.
      const std::vector<uint8_t> cleared(map->size() == world::kCoverageMapBytes ? 0 : world::kCoverageMapBytes, 0);
      // The spare vector is empty exactly when the map already has its full size, so being empty
      // selects the map itself.
      writer.WriteBytes(cleared.empty() ? map->data() : cleared.data(), world::kCoverageMapBytes);
    }
    world::playerMapGrids[team].FileSave(writer);
  }
}

bool ReadTeamMaps(core::SmartFileReader& reader, const std::array<bool, world::kPlayerTeams>& savedPresent) {
  for (int team = 0; team < world::kPlayerTeams; ++team) {
    if (!savedPresent[team]) {
      continue;
    }
    world::TeamInfo& record = world::teams[team];
    const bool present = record.kind != world::kTeamNone;
    // Takes the bytes of a team that was saved but is no longer in the game, so that the next
    // team's data is read from the right place.
    std::vector<uint8_t> passedOver(world::kCoverageMapBytes);
    for (std::vector<uint8_t>* map : CoverageMaps(record)) {
      // Reads straight into the map's storage without resizing it, so a present team's maps must
      // already hold kCoverageMapBytes each.
      reader.ReadBytes(present ? map->data() : passedOver.data(), world::kCoverageMapBytes);
    }
    world::PlayerMapGrids read;
    if (reader.Failed() || !read.FileLoad(reader) || !GridMatchesMap(read.spawn) || !GridMatchesMap(read.psiSpawn) ||
        !GridMatchesMap(read.command)) {
      return false;
    }
    // The grids of an absent team are loaded too, to move the reader past them, and then dropped.
    // If a later team fails, the teams before it keep what was read.
    if (present) {
      world::playerMapGrids[team] = std::move(read);
    }
  }
  return true;
}

}  // namespace game
