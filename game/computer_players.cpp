// The computer-player records and their part of a saved game.
#include "game/computer_players.h"

#include "core/smart_file_reader.h"
#include "core/smart_file_writer.h"
#include "world/unit_list_files.h"
#include "world/world_map.h"

namespace game {
namespace {

// Explored-map bits that survive a save: seen, and meant to be mined.
constexpr uint8_t kSavedExploredBits = 0x03;

size_t MapCells() {
  return static_cast<size_t>(world::worldMap.mapWidth) * world::worldMap.mapHeight;
}

// No length is stored, only the flag. A non-empty map must therefore hold exactly MapCells()
// bytes, or ReadMap takes the wrong number and every later field shifts.
void WriteMap(core::SmartFileWriter& writer, const std::vector<uint8_t>& map) {
  writer.WriteShort(map.empty() ? 0 : 1);
  writer.WriteBytes(map.data(), static_cast<int>(map.size()));
}

// The byte count comes from the world map, so its width and height must be set before loading: on
// a 10 by 8 map, 80 bytes are read.
bool ReadMap(core::SmartFileReader& reader, std::vector<uint8_t>& map) {
  if (reader.ReadShortValue() == 0) {
    map.clear();
    return !reader.Failed();
  }
  map.assign(MapCells(), 0);
  return reader.ReadBytes(map.data(), static_cast<int>(map.size())) != 0;
}

// Reads the fields in the order SaveComputerPlayers writes them; the two must change together. On
// false the record may be half filled, and LoadComputerPlayers clears it.
bool LoadRecord(core::SmartFileReader& reader, ComputerPlayer& record) {
  reader.ReadShortValue();  // the team number written; the record's own counts
  reader.ReadInt(&record.strategy);
  reader.ReadShortValue();  // reserved
  reader.ReadShort(&record.strategyDraw);
  reader.ReadShort(&record.minePercent);
  reader.ReadShort(&record.chosenEnemy);
  if (reader.Failed() || !world::ReadUnitList(record.knownEnemies, reader) ||
      !ReadMap(reader, record.exploredMap) || !ReadMap(reader, record.mineCheckMap)) {
    return false;
  }
  // Other bits are working state of the running game and are dropped here, since the save writes
  // the cells unmasked: a cell of 0x07 comes back as 0x03.
  for (uint8_t& cell : record.exploredMap) {
    cell &= kSavedExploredBits;
  }
  reader.ReadShort(&record.targetPoint.x);
  reader.ReadShort(&record.targetPoint.y);
  return !reader.Failed();
}

}  // namespace

// The array is built on the first call and never moves, so references to a record stay valid,
// though a reset replaces the contents.
std::array<ComputerPlayer, world::kPlayerTeams>& ComputerPlayers() {
  static std::array<ComputerPlayer, world::kPlayerTeams> records;
  return records;
}

void ResetComputerPlayers() {
  for (int team = 0; team < world::kPlayerTeams; ++team) {
    ComputerPlayer& record = ComputerPlayers()[team];
    // Copied out first because the assignment below overwrites the whole record with defaults.
    const world::Point target = record.targetPoint;
    record = ComputerPlayer{};
    record.team = static_cast<int16_t>(team);
    record.targetPoint = target;
  }
}

void SaveComputerPlayers(core::SmartFileWriter& writer) {
  for (int team = 0; team < world::kPlayerTeams; ++team) {
    if (world::teams[team].kind != world::kTeamComputer) {
      continue;
    }
    const ComputerPlayer& record = ComputerPlayers()[team];
    writer.WriteShort(record.team);
    writer.WriteInt(record.strategy);
    writer.WriteShort(0);
    writer.WriteShort(record.strategyDraw);
    writer.WriteShort(record.minePercent);
    writer.WriteShort(record.chosenEnemy);
    world::WriteUnitList(record.knownEnemies, writer);
    WriteMap(writer, record.exploredMap);
    WriteMap(writer, record.mineCheckMap);
    writer.WriteShort(record.targetPoint.x);
    writer.WriteShort(record.targetPoint.y);
  }
}

bool LoadComputerPlayers(core::SmartFileReader& reader) {
  ResetComputerPlayers();
  for (int team = 0; team < world::kPlayerTeams; ++team) {
    // The file does not say which teams follow, so the team kinds must already be those in force
    // at the save.
    if (world::teams[team].kind == world::kTeamComputer &&
        !LoadRecord(reader, ComputerPlayers()[team])) {
      // Teams read before the failure are cleared too, so no mix of loaded and fresh records
      // remains.
      ResetComputerPlayers();
      return false;
    }
  }
  return true;
}

}  // namespace game
