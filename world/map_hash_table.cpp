// The square hash and its file form.
#include "world/map_hash_table.h"

#include "core/smart_file_reader.h"
#include "core/smart_file_writer.h"
#include "world/object_reference.h"
#include "world/unit.h"
#include "world/unit_flags.h"

namespace world {
namespace {

constexpr int kShiftedBuckets = 128;  // the shift halves the count down to this
constexpr int16_t kMaxShift = 15;

// For 512 buckets the count goes 512, 256, 128, so the shift is 2.
int ShiftFor(int buckets) {
  int shift = 0;
  while (buckets > kShiftedBuckets) {
    buckets /= 2;
    ++shift;
  }
  return shift;
}

// The cast is unchecked: the bucket lists must hold nothing but MapHashList entries.
MapHashList* ListOf(const core::ListNode* node) { return static_cast<MapHashList*>(node->payload.Get()); }

// The unit's squares: one, or four for a 2 x 2 unit.
template <class Visit>
void ForEachSquare(const UNITINFO& unit, Visit visit) {
  const int16_t x = unit.grid_x;
  const int16_t y = unit.grid_y;
  visit(x, y);
  if ((unit.flags & kBuilding) != 0) {
    visit(static_cast<int16_t>(x + 1), y);
    visit(x, static_cast<int16_t>(y + 1));
    visit(static_cast<int16_t>(x + 1), static_cast<int16_t>(y + 1));
  }
}

}  // namespace

MapHashTable mapHashTable(kUnitHashBuckets);

MapHashTable::MapHashTable(int count)
    : bucketCount(static_cast<int16_t>(count)), shift(static_cast<int16_t>(ShiftFor(count))), buckets(count) {}

// With 512 buckets and shift 2, square (10, 5) gives 40 ^ 5 = 45, and (11, 1) gives 44 ^ 1 = 45 as
// well. Squares therefore share buckets, which is why each entry carries its own x and y. Callers
// must rule out negative coordinates, whose remainder could be a negative index, and a bucket
// count of 0.
int MapHashTable::Bucket(int16_t x, int16_t y) const { return ((x << shift) ^ y) % bucketCount; }

MapHashList* MapHashTable::FindList(int16_t x, int16_t y) const {
  if (x < 0 || y < 0 || bucketCount <= 0) {
    return nullptr;
  }
  for (core::ListNode* node = buckets[Bucket(x, y)].Head(); node != nullptr; node = node->Next()) {
    MapHashList* entry = ListOf(node);
    if (entry->x == x && entry->y == y) {
      return entry;
    }
  }
  return nullptr;
}

void MapHashTable::AddAt(UNITINFO* unit, int16_t x, int16_t y, bool append) {
  if (x < 0 || y < 0 || bucketCount <= 0) {
    return;
  }
  MapHashList* entry = FindList(x, y);
  if (entry == nullptr) {
    entry = new MapHashList(x, y);
    // The place of an entry within its bucket affects just how soon FindList meets it. The order
    // that matters to callers is that of the units inside the entry.
    buckets[Bucket(x, y)].PushFront(entry);
  }
  if (append && !IsTapeType(unit->unit_type)) {
    entry->units.PushBack(unit);
  } else {
    entry->units.PushFront(unit);
  }
}

void MapHashTable::AddUnit(UNITINFO* unit, bool append) {
  ForEachSquare(*unit, [&](int16_t x, int16_t y) { AddAt(unit, x, y, append); });
}

core::ListNode* MapHashTable::FindAt(int16_t x, int16_t y) const {
  MapHashList* entry = FindList(x, y);
  return entry != nullptr ? entry->units.Head() : nullptr;
}

void MapHashTable::RemoveAt(UNITINFO* unit, int16_t x, int16_t y) {
  MapHashList* entry = FindList(x, y);
  // Also the way out for a negative coordinate, for which FindList answers null.
  if (entry == nullptr) {
    return;
  }
  entry->units.Remove(unit);
  // An entry left empty would break the rule that FindAt's null means a free square, and FileLoad
  // refuses a saved entry without units.
  if (entry->units.count == 0) {
    buckets[Bucket(x, y)].Remove(entry);
  }
}

// The squares are worked out from the unit's present position and flags. Call this before either
// changes, or the unit stays listed on the squares it was added to.
void MapHashTable::RemoveUnit(UNITINFO* unit) {
  ForEachSquare(*unit, [&](int16_t x, int16_t y) { RemoveAt(unit, x, y); });
}

void MapHashTable::Clear() {
  for (core::SmartList& bucket : buckets) {
    bucket.Clear();
  }
}

void MapHashTable::FileSave(core::SmartFileWriter& writer) const {
  writer.WriteShort(bucketCount);
  writer.WriteShort(shift);
  for (const core::SmartList& bucket : buckets) {
    writer.WriteShort(bucket.count);
    for (core::ListNode* node = bucket.Head(); node != nullptr; node = node->Next()) {
      const MapHashList* entry = ListOf(node);
      writer.WriteShort(entry->x);
      writer.WriteShort(entry->y);
      writer.WriteShort(entry->units.count);
      for (core::ListNode* unit = entry->units.Head(); unit != nullptr; unit = unit->Next()) {
        // A 2 x 2 unit is listed on four squares, so its reference is written once under each of
        // them.
        writer.WriteObject(ListUnit(unit));
      }
    }
  }
}

bool MapHashTable::FileLoad(core::SmartFileReader& reader) {
  // Everything is read into a local table, so each early return below leaves the current one as it
  // was.
  MapHashTable loaded(0);
  if (!reader.ReadShort(&loaded.bucketCount) || !reader.ReadShort(&loaded.shift) ||
      loaded.bucketCount < 1 || loaded.shift < 0 || loaded.shift > kMaxShift) {
    return false;
  }
  loaded.buckets.resize(static_cast<size_t>(loaded.bucketCount));
  for (int bucket = 0; bucket < loaded.bucketCount; ++bucket) {
    int16_t entries = 0;
    if (!reader.ReadShort(&entries) || entries < 0) {
      return false;
    }
    for (int i = 0; i < entries; ++i) {
      int16_t x = 0;
      int16_t y = 0;
      int16_t units = 0;
      // An entry filed under the wrong bucket could not be found by FindList, and a second entry
      // for the same square would be hidden behind the first; both are refused. The check hashes
      // with the shift read from the file, not one worked out again.
      if (!reader.ReadShort(&x) || !reader.ReadShort(&y) || !reader.ReadShort(&units) || x < 0 ||
          y < 0 || units < 1 || loaded.Bucket(x, y) != bucket || loaded.FindList(x, y) != nullptr) {
        return false;
      }
      auto* entry = new MapHashList(x, y);
      // Appending keeps the saved front-to-back order, where AddAt would put a new entry at the
      // front.
      loaded.buckets[bucket].PushBack(entry);
      for (int u = 0; u < units; ++u) {
        core::SmartPointer unit;
        if (!ReadReference<UNITINFO>(reader, unit) || unit == 0 || reader.Failed()) {
          return false;
        }
        auto* read = static_cast<UNITINFO*>(unit.Get());
        // A unit listed on several squares comes through here once for each of them, so these
        // steps must bear repeating.
        read->sound = 0;
        read->MoveBy(0, 0);
        entry->units.PushBack(read);
      }
    }
  }
  *this = std::move(loaded);
  return true;
}

}  // namespace world
