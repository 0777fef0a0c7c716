// Clan attributes over one ini text held for the whole run.
#include "core/clan_attributes.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "core/ini_file.h"
#include "core/resource_names.h"

namespace core {
namespace {

// Answers clan queries by moving the cursors of one shared ini text to a section and key, then
// reading there. Nothing is found until OpenClanAttributes has succeeded. The name, text and gold
// getters look up and read in one call, while FindClanUnitEntry only positions the text and
// ReadClanModifier then takes one list element per call. Since the position is shared, another
// lookup between those calls sends the next read elsewhere.
constexpr const char* kNoClanText = "No clan chosen - computer will choose a clan at random.";
// Single values (gold, one modifier) are read through a buffer of this size.
constexpr size_t kValueBuffer = 20;

// The clan number is the index, so the order must stay as it is.
constexpr const char* kSectionNames[] = {"Clan ?", "Clan A", "Clan B", "Clan C", "Clan D",
                                         "Clan E", "Clan F", "Clan G", "Clan H", "Clan I"};

// A word's position is the attribute index handed out, so the order must match the header's
// constants: "scan" is at 8, which is kClanAttributeScan.
constexpr const char* kAttributeWords[] = {"turns", "hits",   "armor",   "attack",
                                           "reload", "speed", "range",   "rounds",
                                           "scan",  "storage", "area",  "disable"};

struct ClanAttributeState {
  IniFile text;
  UnitTypeNameFunction unitTypeName = nullptr;
};

ClanAttributeState& State() {
  static ClanAttributeState state;
  return state;
}

// Leaves the text at the key's value for the caller to read. When only the key is missing the
// section stays selected, so ReadClanTextLine still starts at that section's first line.
bool FindClanKey(int clan, const char* key) {
  if (clan < 0 || clan >= static_cast<int>(std::size(kSectionNames))) {
    return false;
  }
  IniFile& text = State().text;
  return text.FindSection(kSectionNames[clan]) && text.FindKey(key);
}

// Folds only the letters A to Z, whatever the locale. The sizes are compared first, so std::equal
// cannot run past the end of b.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
           return lower(x) == lower(y);
         });
}

// The result is a view into the caller's characters and lasts no longer than they do.
std::string_view Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) {
    return {};
  }
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Cuts the text to leave room for the terminator; a buffer of size 0 is not touched.
void CopyBounded(const char* text, char* buffer, size_t size) {
  if (size == 0) {
    return;
  }
  const size_t count = std::min(std::strlen(text), size - 1);
  std::memcpy(buffer, text, count);
  buffer[count] = '\0';
}

}  // namespace

void SetUnitTypeNameFunction(UnitTypeNameFunction function) { State().unitTypeName = function; }

bool OpenClanAttributes() { return State().text.OpenResource(kClanAttributesResource); }

void CloseClanAttributes() { State().text.Close(); }

void GetClanName(int clan, char* buffer, size_t size) {
  if (FindClanKey(clan, "Name")) {
    State().text.ReadString(buffer, size);
  }
}

void GetClanText(int clan, char* buffer, size_t size) {
  if (FindClanKey(clan, "Text")) {
    State().text.ReadString(buffer, size);
  } else {
    CopyBounded(kNoClanText, buffer, size);
  }
}

int32_t GetClanGold(int clan) {
  char value[kValueBuffer];
  if (!FindClanKey(clan, "Gold") || !State().text.ReadString(value, sizeof value)) {
    return 0;
  }
  return ParseDecimalNumber(value);
}

// Without a name function, or with a null name for this type, the answer is false and the text's
// position does not move.
bool FindClanUnitEntry(int clan, int unitType) {
  const UnitTypeNameFunction name = State().unitTypeName;
  const char* key = name != nullptr ? name(unitType) : nullptr;
  return key != nullptr && FindClanKey(clan, key);
}

bool ReadClanModifier(int16_t* attribute, int16_t* value) {
  char element[kValueBuffer];
  // ReadString still succeeds at the end of the list and yields an empty text, so the second test
  // is what ends a caller's loop.
  if (!State().text.ReadString(element, sizeof element) || element[0] == '\0') {
    return false;
  }
  const std::string_view text(element);
  // For "+2 scan" the number stops at the space and gives 2; the word behind it gives index 8.
  const int32_t number = ParseDecimalNumber(text);
  *value = static_cast<int16_t>(std::clamp<int32_t>(number, INT16_MIN, INT16_MAX));
  // Blanks around the word (as before a comma) do not make it miss.
  const size_t space = text.find(' ');
  const std::string_view word = space == std::string_view::npos ? std::string_view()
                                                                : Trimmed(text.substr(space + 1));
  *attribute = kClanAttributeUnknown;
  for (size_t i = 0; i < std::size(kAttributeWords); ++i) {
    if (EqualsIgnoringCase(word, kAttributeWords[i])) {
      *attribute = static_cast<int16_t>(i);
      break;
    }
  }
  return true;
}

bool ReadClanTextLine(char* buffer, size_t size) {
  return State().text.ReadLine(buffer, size, false);
}

}  // namespace core
