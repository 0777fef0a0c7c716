// The square hash: which units stand on a square, front first. The order on a square decides which
// unit is found first, so it survives saving and loading.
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

constexpr int kUnitHashBuckets = 512;

// The units on one square. An entry exists only while its list is not empty.
class MapHashList : public core::SmartObject {
 public:
  MapHashList(int16_t squareX, int16_t squareY) : x(squareX), y(squareY) {}

  core::SmartList units;
  int16_t x;
  int16_t y;
};

class MapHashTable {
 public:
  explicit MapHashTable(int buckets);

  // Puts the unit on the square: at the back when `append` is set, at the front otherwise; a
  // construction tape always goes to the front. Squares with a negative coordinate are never
  // hashed: nothing happens.
  void AddAt(UNITINFO* unit, int16_t x, int16_t y, bool append);
  // AddAt at the unit's square, and for a 2 x 2 unit also at the squares to its right, below it,
  // and below and right, in that order.
  void AddUnit(UNITINFO* unit, bool append);
  // The first node of the square's units (callers walk on from it); null when nothing stands
  // there or the square has a negative coordinate.
  core::ListNode* FindAt(int16_t x, int16_t y) const;
  // Takes the unit off the square; the square's entry goes with its last unit.
  void RemoveAt(UNITINFO* unit, int16_t x, int16_t y);
  // RemoveAt on the squares AddUnit uses.
  void RemoveUnit(UNITINFO* unit);
  void Clear();

  // s16 bucket count, s16 shift; per bucket an s16 count of entries, and per entry, front to
  // back, s16 x, s16 y, s16 count of units and the units as object references, front to back.
  void FileSave(core::SmartFileWriter& writer) const;
  // Reads the same, then replaces the table. A short file, a bucket count below 1, a shift
  // outside 0 to 15, a negative count, an empty or misplaced entry, a square with a negative
  // coordinate or a reference that is no unit changes nothing and answers false.
  bool FileLoad(core::SmartFileReader& reader);

  int16_t bucketCount = 0;
  int16_t shift = 0;  // times the bucket count is halved before it is at most 128
  std::vector<core::SmartList> buckets;  // of MapHashLists

 private:
  int Bucket(int16_t x, int16_t y) const;
  MapHashList* FindList(int16_t x, int16_t y) const;
};

extern MapHashTable mapHashTable;

}  // namespace world
