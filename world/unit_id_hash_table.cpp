// The id hash and its file form.
#include "world/unit_id_hash_table.h"

#include "core/smart_file_reader.h"
#include "core/smart_file_writer.h"
#include "world/map_hash_table.h"
#include "world/unit.h"
#include "world/unit_list_files.h"

namespace world {
// Files units under their id modulo the bucket count, so a lookup walks one bucket only.
UnitIdHashTable unitIdHashTable(kUnitHashBuckets);

// The count must lie between 1 and 32767, since it is kept in 16 bits and Bucket divides by it.
UnitIdHashTable::UnitIdHashTable(int count) : bucketCount(static_cast<int16_t>(count)), buckets(count) {}

void UnitIdHashTable::AddUnit(UNITINFO* unit) { buckets[Bucket(unit->id)].PushBack(unit); }

UNITINFO* UnitIdHashTable::FindUnit(int16_t id) const {
  // A signed id of -32768 becomes 32768 here, the form in which ids are hashed.
  const auto wanted = static_cast<uint16_t>(id);
  for (core::ListNode* node = buckets[Bucket(wanted)].Head(); node != nullptr; node = node->Next()) {
    if (ListUnit(node)->id == wanted) {
      return ListUnit(node);
    }
  }
  return nullptr;
}

// The bucket comes from the unit's present id, so the id must not change between AddUnit and this
// call.
void UnitIdHashTable::RemoveUnit(UNITINFO* unit) { buckets[Bucket(unit->id)].Remove(unit); }

void UnitIdHashTable::DestroyAll() {
  for (core::SmartList& bucket : buckets) {
    for (core::SmartPointer cursor = bucket.head; cursor != 0; core::SmartList::AdvanceCursor(cursor)) {
      UNITINFO* unit = ListUnit(static_cast<core::ListNode*>(cursor.Get()));
      unit->DropOutOfGroup();
      unit->LeaveLinkList();
      unit->ClearUnitLinks();
    }
  }
  // Emptied only after the first pass, so the buckets hold their units while groups and links are
  // being cut.
  for (core::SmartList& bucket : buckets) {
    bucket.Clear();
  }
}

void UnitIdHashTable::FileSave(core::SmartFileWriter& writer) const {
  writer.WriteShort(bucketCount);
  for (const core::SmartList& bucket : buckets) {
    WriteUnitList(bucket, writer);
  }
}

bool UnitIdHashTable::FileLoad(core::SmartFileReader& reader) {
  int16_t count = 0;
  if (!reader.ReadShort(&count) || count < 1) {
    return false;
  }
  UnitIdHashTable loaded(count);
  for (int bucket = 0; bucket < count; ++bucket) {
    if (!ReadUnitList(loaded.buckets[bucket], reader)) {
      return false;
    }
    for (core::ListNode* node = loaded.buckets[bucket].Head(); node != nullptr; node = node->Next()) {
      // FindUnit searches a single bucket: with 4 buckets, id 6 filed anywhere but in bucket 2
      // would never be found.
      if (loaded.Bucket(ListUnit(node)->id) != bucket) {
        return false;
      }
    }
  }
  // Waits until every bucket has passed its checks, so a failed load leaves the present units
  // alone.
  DestroyAll();
  *this = std::move(loaded);
  return true;
}

}  // namespace world
