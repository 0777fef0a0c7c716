// What one slot of the Save/Load menu shows of its file: the file name, whether the file can be
// loaded, the save type it holds and its description. Saved games are read by the head of their
// header; in text mode the slots list the scenario text files "scnrio%i.txt" and their
// "description" entries.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "game/save_file_header.h"

namespace menus {

// The bytes of a saved game's header that a slot reads: version, save type and description.
constexpr size_t kSlotHeadBytes = game::kSaveDescriptionAt + game::kSaveTextBytes;

struct SlotFile {
  std::string fileName;
  bool valid = false;               // the file is there and (saved games) of the current format
  uint8_t saveType = 0;             // the file's own save type, else the setting game_file_type
  game::SaveText description = {};  // at most 29 characters; empty when not valid
};

// Reads the head of a saved game (`count` bytes of it, fewer when the file is short) into the
// slot: valid when the version is the current one, the save type from the file when it holds that
// byte (else the slot's stays), and the description of a valid save, NUL-terminated whatever the
// bytes hold.
void ReadSlotHead(const uint8_t* bytes, size_t count, SlotFile* slot);

// Slot `number` of the menu for save type `saveType`, looked for in the save folder: the saved
// game "save%i.%s", or in text mode the scenario file "scnrio%i.txt", valid when it is there.
// A scenario's description longer than 29 characters is cut. (A damaged scenario file is an error
// of the text reader, which reports it.)
SlotFile ScanSaveSlot(int number, int saveType, bool textMode);

// The name the menu shows for a save type: "Custom", "", "Campaign", "Hot seat", "Multi", "Demo",
// "Debug", "Text", "Scenario" or "MPS"; empty for any other number.
const char* SaveTypeName(int saveType);

}  // namespace menus
