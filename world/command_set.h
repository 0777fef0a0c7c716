// The commands a unit offers the player: the entries of its order pop-up and the letter keys that
// run the same commands. Game flow's command groups fill the one global set for a unit; the game
// screen shows it as the pop-up and tests keys against it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace world {

class UNITINFO;

// A command runs on a unit; the first argument has no meaning.
using CommandHandler = void (*)(int, UNITINFO&);

constexpr int kMaxCommandEntries = 10;
constexpr int kMaxCommandHotkeys = 15;

struct CommandEntry {
  uint8_t key = 0;      // sort key
  std::string caption;  // its first character is the hot key letter ("A Attack")
  uint8_t mark = 0;     // the entry shows pressed
  CommandHandler handler = nullptr;
};

struct CommandHotkey {
  uint8_t letter = 0;  // the caption's first character, upper case
  uint8_t key = 0;     // sort key
  CommandHandler handler = nullptr;
};

struct CommandSet {
  uint8_t entryCount = 0;
  std::array<CommandEntry, kMaxCommandEntries> entries;
  uint8_t hotkeyCount = 0;
  std::array<CommandHotkey, kMaxCommandHotkeys> hotkeys;

  void Clear() {
    entryCount = 0;
    hotkeyCount = 0;
  }
  bool Empty() const { return entryCount == 0 && hotkeyCount == 0; }
  bool HasHotkeyHandler(CommandHandler handler) const;
};

// The one command set; filled anew each time.
CommandSet& UnitCommands();

// Adds a command as a hot key and as a pop-up entry, each list kept sorted by ascending key with
// the new command behind those of an equal key. A full list drops the command (a debug line
// says so).
void AddCommand(CommandSet& set, bool marked, const char* caption, int key, CommandHandler handler,
                bool asHotkey, bool asEntry);

// A unit type's command group: the builder adds the type's commands to a set, the readiness test
// tells whether a unit still waits for orders.
struct UnitCommandGroup {
  void (*build)(UNITINFO& unit, CommandSet& set);
  bool (*isReady)(const UNITINFO& unit);
};

// The unit's group (its handler_table); null for a unit that has none.
const UnitCommandGroup* CommandGroupOfUnit(const UNITINFO& unit);

// The unit's builder fills the set afresh; false when it gives no command.
bool FillUnitCommands(UNITINFO& unit, CommandSet& set);

}  // namespace world
