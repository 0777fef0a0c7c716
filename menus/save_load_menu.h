// The Save/Load menu: ten slots of the running game's save type in two columns of five, each a
// picture button with its number, file name, save type and an editable description; paging
// through slots 1 to 100; saving the running game into a slot, choosing one to load, quitting the
// game or going back. In text mode the slots list the scenario files "scnrio%i.txt". The menu
// draws itself over the game screen (screen element 0) and runs its own input loop.
#pragma once

namespace menus {

constexpr int kSaveSlotsShown = 10;
constexpr int kLastFirstSlot = 91;  // slots 91 to 100

// The menu's own codes besides the slot buttons' (save_slot.h).
constexpr int kSaveLoadPageUpCode = 329;
constexpr int kSaveLoadPageDownCode = 337;
constexpr int kSaveLoadReturnCode = 1000;  // Return, or Cancel when the menu only loads
constexpr int kSaveLoadSaveCode = 1021;
constexpr int kSaveLoadLoadCode = 1022;
constexpr int kSaveLoadQuitCode = 1023;

inline constexpr char kRemoteLoadRefusal[] =
    "Unable to load a saved game while remote play in progress.";

// The number of the first slot shown: 1, 11, ..., 91. 1 at first; kept between openings.
int& SaveLoadFirstSlot();

// Runs the menu, with saving allowed or for loading only, and answers the number of the slot
// chosen for loading, or 0. Saving happens in the menu; the caller loads the slot it answers
// (game::LoadGame). Outside a network game and outside real-time play the turn clock stands still
// while the menu is open. Quit leaves for the front end (game state 3).
int RunSaveLoadMenu(bool allowSave, bool textMode);

}  // namespace menus
