// Name tables of enumerated values, by which the text form writes and reads them, and the game's
// ten tables. The game registers no names in them, so enumerated items are written as "UNKNOWN"
// and read as 0; the binary form stores them as numbers.
#pragma once

#include <cstdint>

#include "core/sorted_array.h"

namespace core {

// The name is a constant text, not owned.
class EnumEntry : public SmartObject {
 public:
  EnumEntry(const char* text, int16_t number) : name(text), value(number) {}

  CharSortKey name;
  ShortSortKey value;
};

class EnumsSortedByValue : public SortedArray {
 public:
  explicit EnumsSortedByValue(int16_t step) : SortedArray(step) {}
  const SortKey& GetKey(SmartObject* element) const override { return static_cast<EnumEntry*>(element)->value; }
};

class EnumsSortedByName : public SortedArray {
 public:
  explicit EnumsSortedByName(int16_t step) : SortedArray(step), byValue(step) {}
  const SortKey& GetKey(SmartObject* element) const override { return static_cast<EnumEntry*>(element)->name; }

  void Add(const char* name, int16_t value);
  // Byte-wise, case-sensitive; null when the name is not in the table.
  EnumEntry* FindName(const char* name) const;
  EnumEntry* FindValue(int16_t value) const;

  EnumsSortedByValue byValue;
};

EnumsSortedByName& UnitTypeEnums();
EnumsSortedByName& TeamEnums();
EnumsSortedByName& ResearchTopicEnums();
EnumsSortedByName& SoundEnums();
EnumsSortedByName& OrderEnums();
EnumsSortedByName& UnitStateEnums();
EnumsSortedByName& LayingStateEnums();
EnumsSortedByName& AutoMoveEnums();
EnumsSortedByName& AutoFireEnums();
EnumsSortedByName& CursorEnums();

}  // namespace core
