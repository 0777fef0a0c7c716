// The fixed 247-byte head of a saved game, which the menus read on their own to list a save:
// format version, save type, description, world, teams and the options it was played with.
//
// Layout, little-endian, no padding: u16 version 130 | u8 save type | 30 description | u8 world
// | s16 victory type | 6 x 30 team names | 6 team kinds | u8 0 | 6 team clans | u8 0 | u32 stamp |
// u8 opponent | u16 timer | u16 endturn | u16 pause_max_time | u8 play_mode | u8 line_of_sight |
// u32 seconds played. Texts hold at most 29 characters and are zero-padded.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "world/team_info.h"

namespace game {

// Stored in every save: never renumber.
constexpr uint16_t kSaveFormatVersion = 130;
constexpr int kSaveHeaderBytes = 247;
constexpr int kSaveTextBytes = 30;  // a description or team name: 29 characters and a NUL

// The head of the header, which lists of saves read on their own.
constexpr int kSaveVersionAt = 0;
constexpr int kSaveTypeAt = 2;
constexpr int kSaveDescriptionAt = 3;

using SaveText = std::array<char, kSaveTextBytes>;

struct SaveFileHeader {
  uint16_t version = kSaveFormatVersion;
  uint8_t saveType = 0;
  SaveText description = {};
  uint8_t world = 0;
  int16_t victoryType = 0;
  std::array<SaveText, world::kPlayerTeams> teamNames = {};  // all zeros for an absent team
  std::array<uint8_t, world::kPlayerTeams> teamKinds = {};   // as saved (see SaveGame)
  std::array<uint8_t, world::kPlayerTeams> teamClans = {};
  uint32_t stamp = 0;
  uint8_t opponent = 0;
  uint16_t timer = 0;
  uint16_t endturn = 0;
  uint16_t pauseMaxTime = 0;
  uint8_t playMode = 0;
  uint8_t lineOfSight = 0;
  uint32_t secondsPlayed = 0;
};

std::array<uint8_t, kSaveHeaderBytes> PackSaveHeader(const SaveFileHeader& header);
// Every text comes out NUL-terminated whatever the bytes hold.
SaveFileHeader UnpackSaveHeader(const uint8_t* bytes);

// The first 29 characters of `text`, the rest of the field zero.
SaveText MakeSaveText(std::string_view text);
inline std::string_view SaveTextView(const SaveText& text) { return text.data(); }

// The stamp of a save: the base (the network game's stamp, or the calendar time in seconds) plus
// the byte values of the slot's file name, so that two saves made in the same second differ.
uint32_t SaveStamp(uint32_t base, std::string_view fileName);

}  // namespace game
