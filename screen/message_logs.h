// The six teams' message logs: the messages and unit alerts a team's player has seen, newest
// last, with the unit and square each one points at. They follow the game through save, load and
// reset.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>

#include "core/smart_object.h"
#include "world/team_info.h"

namespace core {
class SmartFileReader;
class SmartFileWriter;
}  // namespace core

namespace screen {

struct MessageLogEntry {
  int32_t icon = -1;          // picture resource shown beside the text; -1 for a unit alert
  std::string text;
  core::SmartPointer unit;    // the unit the entry points at, or null
  uint32_t square = 0;        // packed square: x in the low 16 bits, y in the high
  uint8_t hasLink = 0;        // clicking the entry goes to the unit or square
};

// A log holds at most this many entries once something is added; a loaded log keeps all it had.
constexpr int kMessageLogLimit = 50;

// The icons of entries that are not about a unit.
constexpr int32_t kScreenMessageIcon = 1656;  // "I_CMPLX": a screen message that was logged
constexpr int32_t kChatLineIcon = 1655;       // "LIPS"

using MessageLog = std::deque<MessageLogEntry>;

// Teams 0 to 5.
std::array<MessageLog, world::kPlayerTeams>& MessageLogs();

void ClearMessageLogs();

// Appends the entry to the log of the current team (the one whose screen is shown), then drops
// the oldest entries beyond the limit. Nothing while no team 0-5 is current.
void AppendMessageLogEntry(MessageLogEntry entry);
// Appends a text without unit or square (a chat line), showing nothing.
void AddMessageLogText(const char* text, int32_t icon);

// Per team 0 to 5: u16 count, then per entry, oldest first: u16 length of the text with its NUL,
// the text and its NUL, the unit as an object reference, s32 square, u8 hasLink, s32 icon.
void SaveMessageLogs(core::SmartFileWriter& writer);
// Reads the same and replaces every log. A short file or a reference that is no unit changes
// nothing and answers false. A text ends at its first NUL.
bool LoadMessageLogs(core::SmartFileReader& reader);

}  // namespace screen
