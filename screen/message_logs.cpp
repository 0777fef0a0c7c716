// The message logs and their part of a saved game.
#include "screen/message_logs.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/smart_file_reader.h"
#include "core/smart_file_writer.h"
#include "world/game_flow_state.h"
#include "world/object_reference.h"
#include "world/unit.h"

namespace screen {

// Keeps one queue of entries per team in a single static array, which appending, clearing, saving
// and loading all reach through this accessor. Appending touches the current team's queue alone
// and trims it from the front. Saving and loading walk the array in team order without writing a
// team number, so a log's position is what ties it to its team in the file.
std::array<MessageLog, world::kPlayerTeams>& MessageLogs() {
  static std::array<MessageLog, world::kPlayerTeams> logs;
  return logs;
}

void ClearMessageLogs() {
  for (MessageLog& log : MessageLogs()) {
    log.clear();
  }
}

void AppendMessageLogEntry(MessageLogEntry entry) {
  const int team = world::GameFlow().CurrentTeam;
  if (team >= world::kPlayerTeams) {
    return;
  }
  MessageLog& log = MessageLogs()[team];
  log.push_back(std::move(entry));
  // A loop, not a single pop, because a loaded log may exceed the limit: one of 60 entries grows
  // to 61 and loses its 11 oldest here.
  while (log.size() > kMessageLogLimit) {
    log.pop_front();
  }
}

void AddMessageLogText(const char* text, int32_t icon) {
  AppendMessageLogEntry({icon, text != nullptr ? text : "", core::SmartPointer(), 0, 0});
}

void SaveMessageLogs(core::SmartFileWriter& writer) {
  for (const MessageLog& log : MessageLogs()) {
    writer.WriteShort(static_cast<int>(log.size()));
    for (const MessageLogEntry& entry : log) {
      writer.WriteShort(static_cast<int>(entry.text.size() + 1));
      writer.WriteBytes(entry.text.c_str(), static_cast<int>(entry.text.size() + 1));
      writer.WriteObject(static_cast<world::UNITINFO*>(entry.unit.Get()));
      writer.WriteInt(static_cast<int>(entry.square));
      writer.WriteByte(entry.hasLink);
      writer.WriteInt(entry.icon);
    }
  }
}

bool LoadMessageLogs(core::SmartFileReader& reader) {
  // Everything goes into a local array first, so each early return leaves the current logs
  // untouched.
  std::array<MessageLog, world::kPlayerTeams> read;
  std::vector<char> text;
  for (MessageLog& log : read) {
    const uint16_t count = reader.ReadShortValue();
    // A count beyond the data stops at the data's end.
    for (uint16_t i = 0; i < count && !reader.Failed(); ++i) {
      MessageLogEntry entry;
      text.assign(reader.ReadShortValue(), '\0');
      reader.ReadBytes(text.data(), static_cast<int>(text.size()));
      // When no NUL is found, find gives the end and the whole stored length becomes the text.
      entry.text.assign(text.data(), std::find(text.begin(), text.end(), '\0') - text.begin());
      if (!world::ReadReference<world::UNITINFO>(reader, entry.unit)) {
        return false;
      }
      reader.ReadInt(&entry.square);
      reader.ReadByte(&entry.hasLink);
      reader.ReadInt(&entry.icon);
      log.push_back(std::move(entry));
    }
    // Catches data that ended inside the last entry read, which was already pushed.
    if (reader.Failed()) {
      return false;
    }
  }
  MessageLogs() = std::move(read);
  return true;
}

}  // namespace screen
