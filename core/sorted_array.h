// Growable arrays of smart pointers, and the sorted form that finds its elements by binary search
// over a key that each element carries.
#pragma once

#include <cstdint>

#include "core/smart_object.h"

namespace core {

class SmartPointerArray {
 public:
  static constexpr int16_t kMaxCount = 0x7FFF;
  static constexpr int16_t kAppend = 0x7FFF;

  // A growth step below 1 is taken as 1.
  explicit SmartPointerArray(int16_t growthStep);
  SmartPointerArray(const SmartPointerArray&) = delete;
  SmartPointerArray& operator=(const SmartPointerArray&) = delete;
  ~SmartPointerArray();

  // Inserts at the smaller of index and count (kAppend, or any negative index, appends). False,
  // with nothing changed, when the array is full.
  bool Insert(SmartObject* object, int16_t index);
  void RemoveAt(int16_t index);  // an index outside the array changes nothing
  void Clear();                  // keeps the storage

  SmartObject* At(int16_t index) const { return items[index].Get(); }

  int16_t capacity = 0;
  int16_t growthStep;
  int16_t count = 0;
  SmartPointer* items = nullptr;  // null while the capacity is 0
};

// The order of a sorted array: each element carries a key, and keys compare with keys of their
// own kind only.
class SortKey {
 public:
  virtual ~SortKey() = default;
  // Below 0, 0 or above 0 as this key sorts before, with or after the other.
  virtual int16_t Compare(const SortKey& other) const = 0;
};

// A NUL-terminated text, not owned; unsigned byte order, so capitals sort first. Answers -1, 0, 1.
class CharSortKey : public SortKey {
 public:
  explicit CharSortKey(const char* text_) : text(text_) {}
  int16_t Compare(const SortKey& other) const override;

  const char* text;
};

// A signed 16-bit value compared by the 16-bit difference of the two values. The difference wraps
// for values 32768 or more apart (30000 sorts before -30000), which is not a total order; the
// tables that use this key hold no entries.
class ShortSortKey : public SortKey {
 public:
  explicit ShortSortKey(int16_t value_) : value(value_) {}
  int16_t Compare(const SortKey& other) const override;

  int16_t value;
};

class SortedArray : public SmartPointerArray {
 public:
  explicit SortedArray(int16_t step) : SmartPointerArray(step) {}
  virtual ~SortedArray() = default;

  virtual const SortKey& GetKey(SmartObject* element) const = 0;

  // The element whose key equals key, or null.
  SmartObject* Find(const SortKey& key) const;
  // Inserts at the sorted position and answers it; an element whose key equals an existing one's
  // goes directly before the equal element that the search met. -1 when the array is full.
  int16_t Insert(SmartObject* element);

 private:
  // The index of an equal element (also put in *position), or -1 with *position set to where
  // the key belongs.
  int Search(const SortKey& key, int* position) const;
};

}  // namespace core
