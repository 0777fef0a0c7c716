// Where saved games live: the save types with their file extensions, the slot file names
// "save%i.%s", the one folder all of them are kept in, and the save type of the running game.
#pragma once

#include <string>

namespace game {

// The kinds of game a save belongs to (the setting game_file_type). Stored in every save's header
// and in the settings file: never renumber.
constexpr int kSaveCustom = 0;
constexpr int kSaveTraining = 1;
constexpr int kSaveCampaign = 2;
constexpr int kSaveHotSeat = 3;
constexpr int kSaveMultiplayer = 4;
constexpr int kSaveDemo = 5;
constexpr int kSaveDebug = 6;
constexpr int kSaveText = 7;
constexpr int kSaveScenario = 8;
constexpr int kSaveMps = 9;
constexpr int kSaveTypeCount = 10;

// The slot the game saves itself into now and then.
constexpr int kAutosaveSlot = 10;

inline bool IsSaveType(int type) { return type >= 0 && type < kSaveTypeCount; }

// "dta", "tra", "cam", "hot", "mlt", "dmo", "dbg", "txt", "sce" or "mps"; null for no save type.
const char* SaveFileExtension(int type);
// "save%i.%s"; empty for no save type.
std::string SaveFileName(int slot, int type);
// The folder saves are written to and read from: the program folder, which on this system is the
// data folder too, so every save type is found where it was written. Empty or ending in a
// separator.
std::string SaveFolder();

// The save type under which the running game is saved: training, campaign and scenario games
// save as custom games; a game of type 9 as a multiplayer game in a network game, a hot-seat game
// in hot-seat play, else a custom one; any other type as itself.
int GetSaveGameType();

// The slot last saved to or loaded from the Save/Load menu; 0 before any.
int& LastSaveSlot();

}  // namespace game
