// Saved games: the whole running game in one file (the header the menus list it by, then the
// settings, teams, map grids, unit values, every unit with the hash tables, deposits, coverage
// maps, groups, message logs and computer players) and read back in its place.
#pragma once

#include <array>
#include <string>

#include "core/smart_list.h"

#include "game/save_file_header.h"
#include "game/saved_game_reader.h"

namespace game {

// The global unit lists a save holds, in the order it holds them: ground cover, mobile,
// stationary, airborne, projectile, map-ordered, tape and spare units. Every unit is written whole
// at its first reference, so in this order.
const std::array<core::SmartList*, 8>& SavedUnitLists();

// Shown when a save cannot be read back.
inline constexpr char kWrongSaveVersionMessage[] = "Wrong save version - Can't load.";
inline constexpr char kDamagedSaveMessage[] = "Damaged save file - Can't load.";
inline constexpr char kMissingWorldMessage[] = "World of the save is missing - Can't load.";

// Writes the running game as `fileName` in the save folder, under the description (at most 29
// characters). The running game is left as it was. The file of that name keeps its old content
// until the new one is complete on disk. True when the save is in place; only then, with
// `announce`, does the "game saved" voice play.
bool SaveGame(const char* fileName, const char* description, bool announce);

// Reads save `slot` of the save type back as the running game; the caller resumes the game loop
// in the state it gives (GameFlow().ResumeGameState). With `applyOptions` the save's options
// become settings; with `editorLayout` the screen opens in the editor's layout. False when the
// file cannot be opened, has another version or is damaged; the player is told why, and a
// damaged save leaves no game behind (as before a new game) and the settings as they were. The
// game keeps the victory type it was saved with; a campaign mission or scenario (save type 2 or 8)
// is the mission of number `slot`.
bool LoadGame(int slot, int saveType, bool applyOptions, bool editorLayout);

// LoadGame's work on a reader holding the save's bytes; empty on success, else the message for the
// player. `header` receives the save's header once it was read. The caller closes the reader.
std::string LoadSavedGame(SavedGameReader& reader, int slot, bool applyOptions, bool editorLayout,
                          SaveFileHeader* header);

// No game: the units the reader read and the game's lists, groups, deposits, team records, logs
// and computer players are let go of, as before a new game. A refused load ends so; a tool that
// only looks at a save ends with it too.
void LeaveNoGame(SavedGameReader& reader);
// The records of a game beside its units, as before a new game: the group keys and the unit
// being placed, the forbidden unit types, the deposits, the computer players, the message logs
// and the teams.
void ClearGameRecords();

// Reads only the header of save `slot` of the save type (a scenario or campaign save gets its
// mission's name as description) and, with `readOptions`, applies the options that follow it.
// For a type-9 save the team player settings take the header's kinds. False when the file cannot
// be read or is too short.
bool ReadSaveHeader(int slot, int saveType, SaveFileHeader& header, bool readOptions);

}  // namespace game
