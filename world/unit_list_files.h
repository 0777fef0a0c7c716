// Whole unit lists in the saved forms, and their tear-down. The saved game writes every global
// unit list this way, and the id hash writes its buckets so.
#pragma once

#include "core/smart_list.h"

namespace core {
class SmartFileReader;
class SmartFileWriter;
class TextFileWriter;
class TextStructure;
}  // namespace core

namespace world {

// u16 count, then each unit in list order as an object reference (written whole the first time).
void WriteUnitList(const core::SmartList& list, core::SmartFileWriter& writer);
// Reads the same into `list`, replacing what it held; each unit read is silent (no sound kind) and
// moved by (0, 0), which takes its height and square from its position. A short file or a
// reference that is null or no unit changes nothing and answers false.
bool ReadUnitList(core::SmartList& list, core::SmartFileReader& reader);

// One pointer entry "unit" per unit, in list order.
void WriteUnitListText(const core::SmartList& list, core::TextFileWriter& writer);
// Replaces `list` with the units of the successive "unit" entries, until there is none; entries
// that name no unit are passed over.
void ReadUnitListText(core::SmartList& list, core::TextStructure& structure);

// Cuts each unit's links and tasks, then empties the list: the units are released unless held
// elsewhere.
void DestroyUnitList(core::SmartList& list);

// The previous game's units go: every global unit list torn down (ground cover, mobile,
// projectile, stationary, airborne, map-ordered, tape and spare units, in that order), then the
// id hash and the square hash, and the selection.
void DestroyGameUnits();

}  // namespace world
