// The sections of a saved game that tie units together by id: the groups, the number keys that
// recall them, and the herds' link lists.
#pragma once

namespace core {
class SmartFileReader;
class SmartFileWriter;
}  // namespace core

namespace game {

// For each unit of MobileUnits, then of AirborneUnits, that leads its group: u16 member count and
// the members' ids in list order; then u16 0.
void WriteGroups(core::SmartFileWriter& writer);
// Rebuilds the groups, each led by its first member. Ids of no unit, and units already in a group,
// are passed over; a group left with one member is none. False on a short file.
bool ReadGroups(core::SmartFileReader& reader);

// The ten number-key slots, slot 9 first: the id of the first unit of the slot's group, or 0.
void WriteGroupHotkeys(core::SmartFileWriter& writer);
// A slot recalls the group of the unit with the id; none when no unit has it or the unit is in no
// group. False on a short file.
bool ReadGroupHotkeys(core::SmartFileReader& reader);

// As the groups, for the link lists that bind herds.
void WriteLinkLists(core::SmartFileWriter& writer);
bool ReadLinkLists(core::SmartFileReader& reader);

}  // namespace game
