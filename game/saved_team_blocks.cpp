// Team blocks of a saved game.
#include "game/saved_team_blocks.h"

#include "core/smart_file_reader.h"
#include "core/smart_file_writer.h"
#include "world/unit.h"

namespace game {
namespace {

// Stores one team record as a run of fields and reads it back in the same order. Nothing in the
// block marks a field, so the writer and the reader must agree on the order and width of every
// one. Units are saved as ids, and the reader hands those back separately for the caller to look
// up. It fills a copy and replaces the record only after the whole block was read and its indexes
// passed their range checks.
constexpr uint16_t kNoUnit = 0xFFFF;
// Layouts 0 to 6 are accepted when a block is read.
constexpr int16_t kScreenLayouts = 7;

// The saved order of the overlay toggles, as indexes of the record's own order (Range, Fog, Scan,
// Status, Colors, Hits, minimap 2x, minimap filter, Grid, Survey, Names).
constexpr int kSavedOverlayOrder[11] = {1, 0, 2, 3, 4, 5, 10, 6, 7, 8, 9};

// An empty pointer becomes 0xFFFF, so the field keeps its two bytes whether or not a unit is held.
uint16_t IdOf(const core::SmartPointer& unit) {
  const auto* held = static_cast<const world::UNITINFO*>(unit.Get());
  return held != nullptr ? held->id : kNoUnit;
}

}  // namespace

// The sizes add up to kTeamBlockBytes: 3 bytes up to the clan, 8 x 13 = 104 of research, 8 of
// standing and screen, 8 x 29 = 232 of Spy Cam, 2 + 141 + 24 for serial, marks and reserved bytes,
// 100 of history, 2 + 8 + 11 for selection, view and overlays, 20 + 282 of counts, 2256 of targets
// and 2 of spending, 3195 in all. A change to any array's length changes the file format.
void WriteTeamBlock(core::SmartFileWriter& writer, const world::TeamInfo& team) {
  writer.WriteByte(team.kind);
  writer.WriteByte(team.turnEnded);
  writer.WriteByte(team.clan);
  for (const world::ResearchTopic& topic : team.researchTopics) {
    writer.WriteShort(topic.level);
    writer.WriteInt(topic.total);
    writer.WriteInt(topic.progress);
    writer.WriteShort(topic.count);
    writer.WriteByte(topic.flag);
  }
  writer.WriteShort(team.standing);
  writer.WriteShort(team.screenLayout);
  writer.WriteByte(team.spyCamOn);
  writer.WriteByte(team.spyCamCycle);
  writer.WriteShort(team.spyCamSlot);
  for (const world::SpyCamSlot& slot : team.spyCamSlots) {
    writer.WriteByte(slot.used);
    writer.WriteInt(slot.zoom);
    writer.WriteShort(IdOf(slot.unit));
    writer.WriteShort(slot.centreX);
    writer.WriteShort(slot.centreY);
    for (int32_t edge : slot.viewRect) {
      writer.WriteInt(edge);
    }
    writer.WriteShort(slot.spare);
  }
  writer.WriteShort(team.unitSerial);
  writer.WriteBytes(team.typeMarks.data(), static_cast<int>(team.typeMarks.size()));
  writer.WriteBytes(team.reservedBytes.data(), static_cast<int>(team.reservedBytes.size()));
  for (int16_t standing : team.standingHistory) {
    writer.WriteShort(standing);
  }
  writer.WriteShort(IdOf(team.selectedUnit));
  for (int16_t view : team.viewState) {
    writer.WriteShort(view);
  }
  // The first byte saved is the record's toggle 1 (Fog), the second its toggle 0 (Range), and the
  // seventh its toggle 10 (Names).
  for (int overlay : kSavedOverlayOrder) {
    writer.WriteByte(team.overlays[overlay]);
  }
  for (int16_t count : team.victoryStatistics) {
    writer.WriteShort(count);
  }
  for (int16_t count : team.nameCounters) {
    writer.WriteShort(count);
  }
  for (const auto& targets : team.researchTargets) {
    for (int16_t target : targets) {
      writer.WriteShort(target);
    }
  }
  writer.WriteShort(team.upgradeSpending);
}

bool ReadTeamBlock(core::SmartFileReader& reader, world::TeamInfo& team, SavedTeamUnitIds* ids) {
  // Starting from the present record keeps the values of fields that the block does not hold.
  world::TeamInfo read = team;
  SavedTeamUnitIds readIds;
  reader.ReadByte(&read.kind);
  reader.ReadByte(&read.turnEnded);
  reader.ReadByte(&read.clan);
  for (world::ResearchTopic& topic : read.researchTopics) {
    reader.ReadShort(&topic.level);
    reader.ReadInt(&topic.total);
    reader.ReadInt(&topic.progress);
    reader.ReadShort(&topic.count);
    reader.ReadByte(&topic.flag);
  }
  reader.ReadShort(&read.standing);
  reader.ReadShort(&read.screenLayout);
  reader.ReadByte(&read.spyCamOn);
  reader.ReadByte(&read.spyCamCycle);
  reader.ReadShort(&read.spyCamSlot);
  for (size_t i = 0; i < read.spyCamSlots.size(); ++i) {
    world::SpyCamSlot& slot = read.spyCamSlots[i];
    reader.ReadByte(&slot.used);
    reader.ReadInt(&slot.zoom);
    // The id goes to the same index as its slot, so the caller can match the two once the units
    // exist; until then the slot holds no unit.
    reader.ReadShort(&readIds.spyCamUnits[i]);
    slot.unit = nullptr;
    reader.ReadShort(&slot.centreX);
    reader.ReadShort(&slot.centreY);
    for (int32_t& edge : slot.viewRect) {
      reader.ReadInt(&edge);
    }
    reader.ReadShort(&slot.spare);
  }
  reader.ReadShort(&read.unitSerial);
  reader.ReadBytes(read.typeMarks.data(), static_cast<int>(read.typeMarks.size()));
  reader.ReadBytes(read.reservedBytes.data(), static_cast<int>(read.reservedBytes.size()));
  for (int16_t& standing : read.standingHistory) {
    reader.ReadShort(&standing);
  }
  reader.ReadShort(&readIds.selectedUnit);
  read.selectedUnit = nullptr;
  for (int16_t& view : read.viewState) {
    reader.ReadShort(&view);
  }
  // The same table is used as in writing, so the first byte lands back in toggle 1.
  for (int overlay : kSavedOverlayOrder) {
    reader.ReadByte(&read.overlays[overlay]);
  }
  for (int16_t& count : read.victoryStatistics) {
    reader.ReadShort(&count);
  }
  for (int16_t& count : read.nameCounters) {
    reader.ReadShort(&count);
  }
  for (auto& targets : read.researchTargets) {
    for (int16_t& target : targets) {
      reader.ReadShort(&target);
    }
  }
  // Failure is tested once, after the last read; whatever a short file left in the copy is then
  // dropped with it.
  reader.ReadShort(&read.upgradeSpending);
  // Kind and clan index the settings and the clan tables, the layout the screen's layouts, the
  // slot the Spy Cam slots.
  if (reader.Failed() || read.kind > world::kTeamOut || read.clan > world::kAlienClan || read.screenLayout < 0 ||
      read.screenLayout >= kScreenLayouts || read.spyCamSlot < 0 ||
      read.spyCamSlot >= static_cast<int16_t>(read.spyCamSlots.size())) {
    return false;
  }
  team = std::move(read);
  *ids = readIds;
  return true;
}

}  // namespace game
