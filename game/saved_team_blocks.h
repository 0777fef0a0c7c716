// A team record's block in a saved game: 3195 bytes per team 0 to 5 with who plays it, its
// research, its screen as it was left, its statistics and its Spy Cam. Units are named by id, to
// be looked up once the units are read.
//
// In order: u8 kind, turnEnded, clan; 8 research topics of 13 bytes (s16 level, s32 total, s32
// progress, s16 count, u8 flag); s16 standing, screenLayout; u8 spyCamOn, spyCamCycle; s16
// spyCamSlot; 8 Spy Cam slots of 29 bytes (u8 used, s32 zoom, u16 unit id, s16 centre x and y,
// 4 x s32 view rectangle, s16 spare); s16 unitSerial; 141 typeMarks; 24 reservedBytes; 50 x s16
// standingHistory; u16 selected unit id; 4 x s16 viewState; 11 overlay toggles (Fog, Range, Scan,
// Status, Colors, Hits, Names, minimap 2x, minimap filter, Grid, Survey); 10 x s16
// victoryStatistics; 141 x s16 nameCounters; 141 x 8 x s16 researchTargets; s16 upgradeSpending.
#pragma once

#include <array>
#include <cstdint>

#include "world/team_info.h"

namespace core {
class SmartFileReader;
class SmartFileWriter;
}  // namespace core

namespace game {

constexpr int kTeamBlockBytes = 3195;

// A unit named by id: 0xFFFF for none.
struct SavedTeamUnitIds {
  uint16_t selectedUnit = 0xFFFF;
  std::array<uint16_t, 8> spyCamUnits = {};
};

void WriteTeamBlock(core::SmartFileWriter& writer, const world::TeamInfo& team);
// Reads a block over the record's saved fields and sets the unit ids aside; the record's units
// are cleared. A short file or a kind, clan, screen layout or Spy Cam slot out of range changes
// nothing and answers false.
bool ReadTeamBlock(core::SmartFileReader& reader, world::TeamInfo& team, SavedTeamUnitIds* ids);

}  // namespace game
