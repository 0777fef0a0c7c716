// Loading the settings file, its default contents, and the cached integer settings.
#include "core/settings.h"

#include <cstdio>
#include <string>
#include <vector>

#include "core/fatal_exit.h"
#include "os/whole_file.h"

namespace core {

int16_t CurrentVictoryType = 0;

namespace {

constexpr const char* kSettingsFile = "qor2.ini";
constexpr int kFatalSettingsMissing = 12;
constexpr size_t kStringField = 30;  // bytes of a string key in a saved game

bool IsKey(SettingKey key) {
  auto index = static_cast<int32_t>(key);
  return index >= 0 && index < kSettingKeyCount;
}

bool IsSection(SettingKey key) {
  return IsKey(key) && (kSettingKeys[static_cast<int32_t>(key)].flags & kSettingSection) != 0;
}

// The keys of a section: behind its entry up to the next section or the end of the table.
int32_t SectionEnd(SettingKey section) {
  int32_t index = static_cast<int32_t>(section) + 1;
  while (index < kSettingKeyCount && (kSettingKeys[index].flags & kSettingSection) == 0) {
    ++index;
  }
  return index;
}

const SettingKeyEntry& Entry(SettingKey key) { return kSettingKeys[static_cast<int32_t>(key)]; }

// The nearest section entry at or before key.
SettingKey SectionOf(SettingKey key) {
  auto index = static_cast<int32_t>(key);
  while (index > 0 && (kSettingKeys[index].flags & kSettingSection) == 0) {
    --index;
  }
  return static_cast<SettingKey>(index);
}

int32_t DefaultNumber(std::string_view text) {
  if (text.starts_with("0x")) {
    return static_cast<int32_t>(ParseHexNumber(text.substr(2)));
  }
  return ParseDecimalNumber(text);
}

// One line an entry in table order, an empty line before every section but the first; the file
// is edited by hand on a system whose text files end their lines with CR LF.
std::string DefaultSettingsText() {
  std::string text;
  for (const SettingKeyEntry& entry : kSettingKeys) {
    if ((entry.flags & kSettingSection) != 0) {
      text.append(text.empty() ? "[" : "\r\n[").append(entry.name).append("]\r\n");
    } else {
      text.append(entry.name).append("=").append(entry.defaultText).append("\r\n");
    }
  }
  return text;
}

}  // namespace

void Settings::Load() {
  // Only a file that is not there gets the defaults: one that is there but cannot be read (no
  // permission, a loop of links, a FIFO) holds the user's settings and is left alone.
  if (os::PathIsMissing(kSettingsFile)) {
    std::fputs("\nQOR2.INI File not found..  Using Defaults...\n", stdout);
    if (!os::ReplaceFile(kSettingsFile, DefaultSettingsText())) {
      std::fputs("\nUnable to Write File..  Disk Full?\n", stdout);
      std::fflush(stdout);
      FatalExit(kFatalSettingsMissing);
    }
  }
  if (!ini.Load(kSettingsFile)) {
    std::fflush(stdout);
    std::fputs("qor2.ini is there but cannot be read as a file; it is left as it is.\n", stderr);
    FatalExit(kFatalSettingsMissing);
  }
  bool inSection = false;
  for (int32_t index = 0; index < kSettingKeyCount; ++index) {
    const SettingKeyEntry& entry = kSettingKeys[index];
    if ((entry.flags & kSettingSection) != 0) {
      // Without its section a key is not looked for elsewhere.
      inSection = ini.FindSection(entry.name);
    } else if ((entry.flags & kSettingInteger) != 0) {
      int32_t number;
      if (!inSection || !ini.GetKeyNumber(entry.name, &number)) {
        number = DefaultNumber(entry.defaultText);
      }
      SetSettingInt(static_cast<SettingKey>(index), number);
    }
  }
}

int32_t Settings::GetSettingInt(SettingKey key) const {
  return IsKey(key) ? values[static_cast<int32_t>(key)] : 0;
}

int32_t Settings::SetSettingInt(SettingKey key, int32_t number) {
  if (!IsKey(key)) {
    return 0;
  }
  int32_t old = values[static_cast<int32_t>(key)];
  values[static_cast<int32_t>(key)] = number;
  if (FindKeyLine(key)) {
    ini.WriteNumber(number);
  }
  return old;
}

bool Settings::GetSettingString(SettingKey key, char* buffer, size_t size) {
  return IsKey(key) && FindKeyLine(key) && ini.ReadLine(buffer, size, true);
}

bool Settings::SetSettingString(SettingKey key, std::string_view text) {
  return IsKey(key) && FindKeyLine(key) && ini.WriteString(text);
}

void Settings::WriteSettingsSection(SmartFileWriter& writer, SettingKey section) {
  if (!IsSection(section)) {
    return;
  }
  int32_t chosen = SetSettingInt(SettingKey::victory_type, CurrentVictoryType);
  const int32_t end = SectionEnd(section);
  for (int32_t index = static_cast<int32_t>(section) + 1; index < end; ++index) {
    if ((kSettingKeys[index].flags & kSettingInteger) != 0) {
      writer.WriteInt(values[index]);
    } else if ((kSettingKeys[index].flags & kSettingString) != 0) {
      // Zero-filled, so that a missing line or a short text writes no stray bytes.
      char field[kStringField] = {};
      GetSettingString(static_cast<SettingKey>(index), field, sizeof field);
      writer.WriteBytes(field, sizeof field);
    }
  }
  SetSettingInt(SettingKey::victory_type, chosen);
}

bool Settings::ReadSettingsSection(SmartFileReader& reader, SettingKey section, bool apply) {
  if (!IsSection(section)) {
    return false;
  }
  struct Field {
    int32_t number = 0;
    char text[kStringField] = {};
  };
  const int32_t first = static_cast<int32_t>(section) + 1;
  const int32_t end = SectionEnd(section);
  std::vector<Field> fields(static_cast<size_t>(end - first));
  for (int32_t index = first; index < end; ++index) {
    Field& field = fields[index - first];
    if ((kSettingKeys[index].flags & kSettingInteger) != 0) {
      if (reader.ReadInt(&field.number) == 0) {
        return false;
      }
    } else if ((kSettingKeys[index].flags & kSettingString) != 0) {
      if (reader.ReadBytes(field.text, sizeof field.text) == 0) {
        return false;
      }
      field.text[kStringField - 1] = '\0';
    }
  }
  if (!apply) {
    return true;
  }
  int32_t chosen = GetSettingInt(SettingKey::victory_type);
  for (int32_t index = first; index < end; ++index) {
    const Field& field = fields[index - first];
    auto key = static_cast<SettingKey>(index);
    if ((kSettingKeys[index].flags & kSettingInteger) != 0) {
      SetSettingInt(key, field.number);
    } else if ((kSettingKeys[index].flags & kSettingString) != 0) {
      SetSettingString(key, field.text);
    }
  }
  if (section == SettingKey::OPTIONS) {
    CurrentVictoryType = static_cast<int16_t>(GetSettingInt(SettingKey::victory_type));
    SetSettingInt(SettingKey::victory_type, chosen);
  }
  return true;
}

bool Settings::FindKeyLine(SettingKey key) {
  return ini.FindSection(Entry(SectionOf(key)).name) && ini.FindKey(Entry(key).name);
}

int32_t DefaultSettingInt(SettingKey key) {
  if (!IsKey(key) || (Entry(key).flags & (kSettingSection | kSettingString)) != 0) {
    return 0;
  }
  return DefaultNumber(Entry(key).defaultText);
}

Settings& GlobalSettings() {
  static Settings settings;
  return settings;
}

}  // namespace core
