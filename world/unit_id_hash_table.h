// The id hash: which unit has a given id. Saved games, packets and group links name units by id.
#pragma once

#include <cstdint>
#include <vector>

#include "core/smart_list.h"

namespace core {
class SmartFileReader;
class SmartFileWriter;
}  // namespace core

namespace world {

class UNITINFO;

class UnitIdHashTable {
 public:
  explicit UnitIdHashTable(int buckets);

  // Appends the unit to the bucket of its id (the id as an unsigned 16-bit number, so the ids
  // of teams 4 to 6, 32768 and above, hash like any other).
  void AddUnit(UNITINFO* unit);
  // The unit whose id is `id`, or null.
  UNITINFO* FindUnit(int16_t id) const;
  void RemoveUnit(UNITINFO* unit);
  // Every unit leaves its group and its link list and lets go of its unit links; then every
  // bucket is emptied, which releases the units.
  void DestroyAll();

  // s16 bucket count, then each bucket as a unit list.
  void FileSave(core::SmartFileWriter& writer) const;
  // Reads the same; on success the table's units are destroyed as by DestroyAll and the read ones
  // take their place. A short file, a bucket count below 1, a reference that is no unit or a unit
  // in the wrong bucket changes nothing and answers false.
  bool FileLoad(core::SmartFileReader& reader);

  int16_t bucketCount = 0;
  std::vector<core::SmartList> buckets;  // of UNITINFOs

 private:
  int Bucket(uint16_t id) const { return id % bucketCount; }
};

extern UnitIdHashTable unitIdHashTable;

}  // namespace world
