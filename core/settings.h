// The settings store: the settings file "qor2.ini" in an IniFile, with every integer setting
// cached so the game reads it without scanning text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/ini_file.h"
#include "core/setting_keys.h"
#include "core/smart_file_reader.h"
#include "core/smart_file_writer.h"

namespace core {

// The victory type (0 to 4) of the game being played. Game flow and saved games set it; the
// OPTIONS section of a saved game stores it in place of the setting victory_type.
extern int16_t CurrentVictoryType;

// A key outside the table reads as 0 and changes nothing. A section or key line missing from the
// file leaves integer settings at their defaults; string reads answer false, string writes do
// nothing.
class Settings {
 public:
  // Reads "qor2.ini" from the current folder, writing the default file first when there is none.
  // Every integer value the file holds is written back normalised, so the text counts as changed.
  // A file that cannot be created, or one that is there but cannot be read, ends the program
  // (FatalExit 12); the file is then left as it was.
  void Load();
  // Writes the text back when it was changed; the destructor does the same.
  bool Save() { return ini.Save(); }
  // Saves as Save does, then lets the file go: string settings read as missing until the next
  // Load, and nothing is written at exit (tests that loaded a file in a folder of their own).
  bool Close() { return ini.Close(); }

  int32_t GetSettingInt(SettingKey key) const;
  // Answers the old cached value; the key's text changes too where its line exists.
  int32_t SetSettingInt(SettingKey key, int32_t number);
  // The value line behind its leading spaces, cut to size - 1 characters. False when the key's
  // line is missing (buffer untouched) or its value is empty (buffer emptied).
  bool GetSettingString(SettingKey key, char* buffer, size_t size);
  bool SetSettingString(SettingKey key, std::string_view text);

  // One section in a saved game, its keys in table order: an integer key as 4 bytes
  // (little-endian), a string key as a 30-byte field holding at most 29 characters, NUL and
  // zeros. OPTIONS is thus 64 bytes and PREFERENCES 36. The running game's victory type
  // (CurrentVictoryType) is stored in place of the setting victory_type, which stays as it was.
  void WriteSettingsSection(SmartFileWriter& writer, SettingKey section);
  // Reads the whole section first; false (and nothing changed) on a short read or a key that is
  // no section. With apply the values become settings, except that from OPTIONS the victory type
  // goes to CurrentVictoryType and the setting keeps the player's choice. Without apply the
  // section is only stepped over.
  bool ReadSettingsSection(SmartFileReader& reader, SettingKey section, bool apply);

 private:
  bool FindKeyLine(SettingKey key);

  IniFile ini;
  int32_t values[kSettingKeyCount] = {};
};

// An integer key's value in the built-in table (a missing settings file's value); 0 for a key
// that is no integer key.
int32_t DefaultSettingInt(SettingKey key);

// The one store of the running game, closed (and saved when changed) at program exit.
Settings& GlobalSettings();

}  // namespace core
