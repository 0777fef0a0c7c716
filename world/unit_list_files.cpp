// Unit lists in the binary and text forms, and their tear-down.
#include "world/unit_list_files.h"

#include "core/smart_file_reader.h"
#include "core/smart_file_writer.h"
#include "core/text_file_writer.h"
#include "core/text_structure.h"
#include "world/map_hash_table.h"
#include "world/object_reference.h"
#include "world/screen_state.h"
#include "world/unit.h"
#include "world/unit_groups.h"
#include "world/unit_id_hash_table.h"
#include "world/unit_lists.h"

namespace world {
namespace {

// What loading does to every unit it reads.
void SettleLoadedUnit(UNITINFO& unit) {
  unit.sound = 0;
  unit.MoveBy(0, 0);
}

}  // namespace

void WriteUnitList(const core::SmartList& list, core::SmartFileWriter& writer) {
  writer.WriteShort(list.count);
  for (core::ListNode* node = list.Head(); node != nullptr; node = node->Next()) {
    writer.WriteObject(ListUnit(node));
  }
}

bool ReadUnitList(core::SmartList& list, core::SmartFileReader& reader) {
  int16_t count = 0;
  // A count of 0 is valid and leaves the caller with an empty list.
  if (!reader.ReadShort(&count) || count < 0) {
    return false;
  }
  // Gathers the units apart from the caller's list, which stays as it was if a later reference
  // fails.
  core::SmartList read;
  for (int i = 0; i < count; ++i) {
    core::SmartPointer unit;
    if (!ReadReference<UNITINFO>(reader, unit) || unit == 0 || reader.Failed()) {
      return false;
    }
    read.PushBack(unit.Get());
  }
  // Units are settled only once all have been read, so a list that breaks off settles none.
  for (core::ListNode* node = read.Head(); node != nullptr; node = node->Next()) {
    SettleLoadedUnit(*ListUnit(node));
  }
  list = read;
  return true;
}

void WriteUnitListText(const core::SmartList& list, core::TextFileWriter& writer) {
  for (core::ListNode* node = list.Head(); node != nullptr; node = node->Next()) {
    writer.WritePointer("unit", ListUnit(node));
  }
}

void ReadUnitListText(core::SmartList& list, core::TextStructure& structure) {
  // Unlike ReadUnitList, this empties the list first and reports no failure; with no "unit" entry
  // the list stays empty.
  list.Clear();
  for (core::SmartPointer object = structure.GetPointer("unit"); object != 0;
       object = structure.GetPointer("unit")) {
    // The cast gives null for an object of another class, which is skipped without ending the
    // loop.
    auto* unit = dynamic_cast<UNITINFO*>(object.Get());
    if (unit != nullptr) {
      SettleLoadedUnit(*unit);
      list.PushBack(unit);
    }
  }
}

void DestroyUnitList(core::SmartList& list) {
  // A held cursor: a task told that its unit left may take units out of the list meanwhile.
  for (core::SmartPointer cursor = list.head; cursor != 0; core::SmartList::AdvanceCursor(cursor)) {
    UNITINFO* unit = ListUnit(static_cast<core::ListNode*>(cursor.Get()));
    unit->ClearUnitLinks();
    unit->ClearTasks();
  }
  list.Clear();
}

void DestroyGameUnits() {
  // A unit in both MobileUnits and MapOrderedUnits comes up twice; its links are already null the
  // second time.
  for (core::SmartList* list : {&GroundCoverUnits, &MobileUnits, &ProjectileUnits, &StationaryUnits,
                                &AirborneUnits, &MapOrderedUnits, &TapeUnits, &SpareUnits}) {
    DestroyUnitList(*list);
  }
  // The row index holds nodes of MapOrderedUnits, and a node kept there would keep its unit alive
  // after the list is emptied.
  ForgetMapOrderRows();
  // Units in the hash are still held by it up to here; this also takes them out of their groups
  // and link lists, which DestroyUnitList does not do.
  unitIdHashTable.DestroyAll();
  mapHashTable.Clear();
  GameScreenState().SelectedUnit = nullptr;
  // This smart pointer would otherwise hold on to a unit of the game just torn down.
  PendingGroupUnit() = nullptr;
}

}  // namespace world
