// The saved game's header in its byte form.
#include "game/save_file_header.h"

#include <algorithm>
#include <cstring>

#include "platform/byte_order.h"

namespace game {
namespace {

// Converts the header between its struct and its fixed byte layout. PackSaveHeader and
// UnpackSaveHeader go through the same offsets field by field, so a change to one must be made in
// the other and in these constants. MakeSaveText and SaveStamp prepare values that the caller puts
// into the struct before packing.
constexpr int kWorldAt = 33;
constexpr int kVictoryAt = 34;
constexpr int kTeamNamesAt = 36;
// Six names of 30 bytes from 36 end at 216; six kinds end at 222, and that one byte stays free
// before the clans at 223.
constexpr int kTeamKindsAt = 216;
constexpr int kTeamClansAt = 223;
constexpr int kStampAt = 230;
constexpr int kOpponentAt = 234;
constexpr int kTimerAt = 235;
constexpr int kEndTurnAt = 237;
constexpr int kPauseMaxTimeAt = 239;
constexpr int kPlayModeAt = 241;
constexpr int kLineOfSightAt = 242;
constexpr int kSecondsPlayedAt = 243;

void StoreText(uint8_t* at, const SaveText& text) { std::memcpy(at, text.data(), text.size()); }

SaveText LoadText(const uint8_t* at) {
  SaveText text;
  std::memcpy(text.data(), at, text.size());
  // The last byte is overwritten, so a field filled to all 30 bytes loses its final character.
  text.back() = '\0';
  return text;
}

}  // namespace

std::array<uint8_t, kSaveHeaderBytes> PackSaveHeader(const SaveFileHeader& header) {
  // Zeroing first gives the two skipped bytes, 222 and 229, a fixed value.
  std::array<uint8_t, kSaveHeaderBytes> bytes = {};
  uint8_t* at = bytes.data();
  platform::StoreLe16(at + kSaveVersionAt, header.version);
  at[kSaveTypeAt] = header.saveType;
  StoreText(at + kSaveDescriptionAt, header.description);
  at[kWorldAt] = header.world;
  platform::StoreLe16(at + kVictoryAt, static_cast<uint16_t>(header.victoryType));
  for (int team = 0; team < world::kPlayerTeams; ++team) {
    StoreText(at + kTeamNamesAt + team * kSaveTextBytes, header.teamNames[team]);
    at[kTeamKindsAt + team] = header.teamKinds[team];
    at[kTeamClansAt + team] = header.teamClans[team];
  }
  platform::StoreLe32(at + kStampAt, header.stamp);
  at[kOpponentAt] = header.opponent;
  platform::StoreLe16(at + kTimerAt, header.timer);
  platform::StoreLe16(at + kEndTurnAt, header.endturn);
  platform::StoreLe16(at + kPauseMaxTimeAt, header.pauseMaxTime);
  at[kPlayModeAt] = header.playMode;
  at[kLineOfSightAt] = header.lineOfSight;
  platform::StoreLe32(at + kSecondsPlayedAt, header.secondsPlayed);
  return bytes;
}

// Reads up to byte 246, so the caller must supply kSaveHeaderBytes bytes. The version is copied,
// not compared with kSaveFormatVersion.
SaveFileHeader UnpackSaveHeader(const uint8_t* at) {
  SaveFileHeader header;
  header.version = platform::LoadLe16(at + kSaveVersionAt);
  header.saveType = at[kSaveTypeAt];
  header.description = LoadText(at + kSaveDescriptionAt);
  header.world = at[kWorldAt];
  header.victoryType = static_cast<int16_t>(platform::LoadLe16(at + kVictoryAt));
  for (int team = 0; team < world::kPlayerTeams; ++team) {
    header.teamNames[team] = LoadText(at + kTeamNamesAt + team * kSaveTextBytes);
    header.teamKinds[team] = at[kTeamKindsAt + team];
    header.teamClans[team] = at[kTeamClansAt + team];
  }
  header.stamp = platform::LoadLe32(at + kStampAt);
  header.opponent = at[kOpponentAt];
  header.timer = platform::LoadLe16(at + kTimerAt);
  header.endturn = platform::LoadLe16(at + kEndTurnAt);
  header.pauseMaxTime = platform::LoadLe16(at + kPauseMaxTimeAt);
  header.playMode = at[kPlayModeAt];
  header.lineOfSight = at[kLineOfSightAt];
  header.secondsPlayed = platform::LoadLe32(at + kSecondsPlayedAt);
  return header;
}

SaveText MakeSaveText(std::string_view text) {
  SaveText field = {};
  // Without a NUL, find gives npos, the largest size_t, and min falls back to the whole length.
  text = text.substr(0, std::min(text.find('\0'), text.size()));
  // A text of 40 characters is cut to 29, leaving the zero in the last place.
  std::copy_n(text.begin(), std::min(text.size(), field.size() - 1), field.begin());
  return field;
}

uint32_t SaveStamp(uint32_t base, std::string_view fileName) {
  uint32_t stamp = base;
  for (char c : fileName) {
    // The cast keeps bytes above 127 positive where char is signed. Base 1000 with the name "AB"
    // gives 1000 + 65 + 66 = 1131.
    stamp += static_cast<uint8_t>(c);
  }
  return stamp;
}

}  // namespace game
