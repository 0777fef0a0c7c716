// Name tables of enumerated values.
#include "core/enum_tables.h"

namespace core {

// Keeps named values in two sorted arrays, so an entry can be found by name or by value. Add
// offers it to the value array only once the name array has taken it, which keeps both in step.
void EnumsSortedByName::Add(const char* name, int16_t value) {
  SmartPointer entry = new EnumEntry(name, value);
  if (Insert(entry.Get()) >= 0) byValue.Insert(entry.Get());
}

EnumEntry* EnumsSortedByName::FindName(const char* name) const {
  return static_cast<EnumEntry*>(Find(CharSortKey(name)));
}

EnumEntry* EnumsSortedByName::FindValue(int16_t value) const {
  return static_cast<EnumEntry*>(byValue.Find(ShortSortKey(value)));
}

// Each use defines a function with its own static table, built on the first call and shared by
// later callers.
#define QOR2_ENUM_TABLE(function, step) \
  EnumsSortedByName& function() {       \
    static EnumsSortedByName table(step); \
    return table;                         \
  }

QOR2_ENUM_TABLE(UnitTypeEnums, 5)
QOR2_ENUM_TABLE(TeamEnums, 1)
QOR2_ENUM_TABLE(ResearchTopicEnums, 1)
QOR2_ENUM_TABLE(SoundEnums, 1)
QOR2_ENUM_TABLE(OrderEnums, 5)
QOR2_ENUM_TABLE(UnitStateEnums, 5)
QOR2_ENUM_TABLE(LayingStateEnums, 1)
QOR2_ENUM_TABLE(AutoMoveEnums, 1)
QOR2_ENUM_TABLE(AutoFireEnums, 1)
QOR2_ENUM_TABLE(CursorEnums, 1)

#undef QOR2_ENUM_TABLE

}  // namespace core
