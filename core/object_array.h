// Growable arrays of fixed-size plain elements, copied byte for byte, and the shared handle on
// such an array. Sizes, lengths and indexes are signed 16-bit; storage grows linearly by the
// array's growth step.
#pragma once

#include <cstdint>
#include <type_traits>

#include "core/smart_object.h"

namespace core {

class ObjectArray {
 public:
  static constexpr int16_t kMaxLength = 0x7FFF;
  static constexpr int16_t kNotFound = -1;  // 0xFFFF

  // A growth step below 1 is taken as 1.
  ObjectArray(int16_t growthStep, int16_t elementSize);
  // The copy holds exactly the other's elements (capacity = length).
  ObjectArray(const ObjectArray& other);
  ObjectArray& operator=(const ObjectArray& other);
  virtual ~ObjectArray();

  // Inserts a byte copy of element at the smaller of index and length; an index at or beyond the
  // length (0x7FFF, or any negative one) appends. False, with nothing changed, when the array
  // already holds kMaxLength elements.
  bool Insert(const void* element, int16_t index);
  // An index outside the array changes nothing.
  void RemoveAt(int16_t index);
  // The first element with the same bytes, or kNotFound.
  int16_t Find(const void* element) const;

  void* At(int16_t index) const { return data + index * elementSize; }

  int16_t elementSize;
  int16_t length = 0;
  int16_t capacity = 0;
  int16_t growthStep;
  uint8_t* data = nullptr;  // null while the capacity is 0
};

// The typed form. Records that are stored as packed layouts (a 5-byte mouse event, a 15-byte
// deposit) are declared by their owners as byte-sized fields so that sizeof gives that size.
template <class T>
class Array : public ObjectArray {
  static_assert(std::is_trivially_copyable_v<T>, "elements are moved as bytes");

 public:
  explicit Array(int16_t step) : ObjectArray(step, static_cast<int16_t>(sizeof(T))) {}

  bool Insert(const T& element, int16_t index) { return ObjectArray::Insert(&element, index); }
  bool Append(const T& element) { return Insert(element, kMaxLength); }
  int16_t Find(const T& element) const { return ObjectArray::Find(&element); }
  T& operator[](int16_t index) const { return *static_cast<T*>(At(index)); }
};

// A shared, reference-counted array body.
class ObjectSmartArrayData : public SmartObject, public ObjectArray {
 public:
  ObjectSmartArrayData(int16_t step, int16_t size) : ObjectArray(step, size) {}
  explicit ObjectSmartArrayData(const ObjectArray& other) : ObjectArray(other) {}
};

// A handle on a shared array body: handles that share a body see each other's changes.
class SmartArray {
 public:
  SmartArray(int16_t growthStep, int16_t elementSize);
  // Shares the other's body, or with clone makes a new body holding a copy of its elements.
  SmartArray(const SmartArray& other, bool clone);
  SmartArray(const SmartArray& other) : SmartArray(other, false) {}
  SmartArray& operator=(const SmartArray& other) = default;

  ObjectArray* operator->() const { return Body(); }
  ObjectArray& operator*() const { return *Body(); }

  // A byte copy of the element at the end, or at `index` (ObjectArray::Insert), in the shared
  // body; false when the body is full.
  bool Append(const void* element) { return Body()->Insert(element, ObjectArray::kMaxLength); }
  bool Insert(const void* element, int16_t index) { return Body()->Insert(element, index); }

 private:
  ObjectSmartArrayData* Body() const { return static_cast<ObjectSmartArrayData*>(body_.Get()); }

  SmartPointer body_;
};

}  // namespace core
