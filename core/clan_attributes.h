// The clan attribute text (resource "CLANATRB"): each clan's name, description, starting gold
// and unit improvements, read for the whole run from one global ini text.
//
// Sections "Clan ?" (clan 0, no clan chosen) and "Clan A" to "Clan I" (clans 1 to 9); keys Name,
// Text, optional Gold, then one line per improved unit type, keyed by the type's name, whose
// value is a comma list of modifiers: a signed number, a space and an attribute word ("+2 scan").
#pragma once

#include <cstddef>
#include <cstdint>

namespace core {

// Attribute indexes of the modifier words; stored in no file, but read by the unit values.
constexpr int16_t kClanAttributeTurns = 0;
constexpr int16_t kClanAttributeHits = 1;
constexpr int16_t kClanAttributeArmor = 2;
constexpr int16_t kClanAttributeAttack = 3;
constexpr int16_t kClanAttributeReload = 4;
constexpr int16_t kClanAttributeSpeed = 5;
constexpr int16_t kClanAttributeRange = 6;
constexpr int16_t kClanAttributeRounds = 7;
constexpr int16_t kClanAttributeScan = 8;
constexpr int16_t kClanAttributeStorage = 9;
constexpr int16_t kClanAttributeArea = 10;
constexpr int16_t kClanAttributeDisable = 11;
constexpr int16_t kClanAttributeUnknown = 12;  // a word that is none of the above

// The unit types' names come from the world model; until it installs this, no type has a line.
using UnitTypeNameFunction = const char* (*)(int unitType);
void SetUnitTypeNameFunction(UnitTypeNameFunction function);

// Loads the text from the resource files; false when the resource is missing.
bool OpenClanAttributes();
// Drops the text; every query then finds nothing.
void CloseClanAttributes();

// The clan's Name, up to its first comma and size - 1 characters; the buffer is left as it was
// when the clan or the key is missing.
void GetClanName(int clan, char* buffer, size_t size);
// The clan's Text the same way, or "No clan chosen - computer will choose a clan at random."
void GetClanText(int clan, char* buffer, size_t size);
// The clan's Gold, 0 when missing.
int32_t GetClanGold(int clan);
// True when the clan has a line for the unit type; its modifiers are then read one by one.
bool FindClanUnitEntry(int clan, int unitType);
// The next modifier of that line: false when there is none or it is empty. A word without a
// space before it, or with one that names no attribute, gives kClanAttributeUnknown.
bool ReadClanModifier(int16_t* attribute, int16_t* value);
// The next line of the clan section found last: after GetClanName, GetClanText or GetClanGold,
// the section's first line. False at an empty line, the next section or the end.
bool ReadClanTextLine(char* buffer, size_t size);

}  // namespace core
