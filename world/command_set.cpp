// The global command set and how commands are added to it.
#include "world/command_set.h"

#include <cctype>

#include "platform/debug_output.h"
#include "world/unit.h"

namespace world {
namespace {

// Where a command of `key` goes: behind every element of an equal or smaller key.
template <class Element, size_t N>
int InsertAt(const std::array<Element, N>& list, int count, int key) {
  // For keys 10, 20, 20, 30 and a new 20, the walk from the end passes only the 30 and answers 3.
  int at = count;
  while (at > 0 && list[at - 1].key > key) {
    --at;
  }
  return at;
}

template <class Element, size_t N>
bool InsertSorted(std::array<Element, N>& list, uint8_t& count, Element element) {
  // A full list is refused before anything moves; below that limit, list[count] is a valid slot
  // for the shift.
  if (count >= N) {
    return false;
  }
  const int at = InsertAt(list, count, element.key);
  // Shifts from the back so that each element is moved on before its slot is overwritten.
  for (int i = count; i > at; --i) {
    list[i] = std::move(list[i - 1]);
  }
  list[at] = std::move(element);
  ++count;
  return true;
}

}  // namespace

// Looks at the hot keys only; a command added just as a pop-up entry is not found.
bool CommandSet::HasHotkeyHandler(CommandHandler handler) const {
  for (int i = 0; i < hotkeyCount; ++i) {
    if (hotkeys[i].handler == handler) {
      return true;
    }
  }
  return false;
}

CommandSet& UnitCommands() {
  static CommandSet set;
  return set;
}

void AddCommand(CommandSet& set, bool marked, const char* caption, int key, CommandHandler handler,
                bool asHotkey, bool asEntry) {
  const auto sortKey = static_cast<uint8_t>(key);
  if (asHotkey) {
    CommandHotkey hotkey;
    // The cast to unsigned char keeps a negative char from reaching toupper, where it would be
    // undefined behaviour.
    hotkey.letter = static_cast<uint8_t>(std::toupper(static_cast<unsigned char>(caption[0])));
    hotkey.key = sortKey;
    hotkey.handler = handler;
    // The two lists fill independently, so a command can lose its hot key and still get its pop-up
    // entry.
    if (!InsertSorted(set.hotkeys, set.hotkeyCount, hotkey)) {
      platform::DebugPrintf("Too many hot keys: \"%s\" left out\n", caption);
    }
  }
  if (asEntry) {
    CommandEntry entry;
    entry.key = sortKey;
    entry.caption = caption;
    entry.mark = marked ? 1 : 0;
    entry.handler = handler;
    if (!InsertSorted(set.entries, set.entryCount, std::move(entry))) {
      platform::DebugPrintf("Too many commands: \"%s\" left out\n", caption);
    }
  }
}

const UnitCommandGroup* CommandGroupOfUnit(const UNITINFO& unit) {
  return static_cast<const UnitCommandGroup*>(unit.handler_table);
}

bool FillUnitCommands(UNITINFO& unit, CommandSet& set) {
  // Cleared before the group is looked up, so a unit without commands leaves an empty set, not the
  // previous unit's commands.
  set.Clear();
  const UnitCommandGroup* group = CommandGroupOfUnit(unit);
  if (group == nullptr || group->build == nullptr) {
    return false;
  }
  group->build(unit, set);
  return !set.Empty();
}

}  // namespace world
