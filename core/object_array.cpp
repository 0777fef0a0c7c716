// Growable arrays of fixed-size plain elements.
#include "core/object_array.h"

#include <algorithm>
#include <cstring>

namespace core {

// Allocates nothing: the first Insert finds length equal to capacity, both 0, and makes the
// storage. A step of at least 1 guarantees that each growth gains a slot.
ObjectArray::ObjectArray(int16_t growthStep_, int16_t elementSize_)
    : elementSize(elementSize_), growthStep(std::max<int16_t>(growthStep_, 1)) {}

ObjectArray::ObjectArray(const ObjectArray& other)
    : elementSize(other.elementSize), length(other.length), capacity(other.length), growthStep(other.growthStep) {
  if (length > 0) {
    data = new uint8_t[static_cast<size_t>(length) * elementSize];
    std::memcpy(data, other.data, static_cast<size_t>(length) * elementSize);
  }
}

ObjectArray& ObjectArray::operator=(const ObjectArray& other) {
  if (this == &other) return *this;
  // Copying first means a failed allocation leaves this array unchanged. After the swaps the old
  // storage belongs to the local copy, whose destructor frees it.
  ObjectArray copy(other);
  std::swap(elementSize, copy.elementSize);
  std::swap(length, copy.length);
  std::swap(capacity, copy.capacity);
  std::swap(growthStep, copy.growthStep);
  std::swap(data, copy.data);
  return *this;
}

ObjectArray::~ObjectArray() { delete[] data; }

bool ObjectArray::Insert(const void* element, int16_t index) {
  if (length >= kMaxLength) return false;
  // Compared unsigned, so a negative index appends like one past the end.
  int position = std::min<int>(static_cast<uint16_t>(index), length);
  size_t size = static_cast<size_t>(elementSize);
  if (length >= capacity) {
    // Added as int, so the sum cannot overflow 16 bits: capacity 32760 with step 16 gives 32776,
    // which is cut to 32767.
    int grown = std::min<int>(capacity + growthStep, kMaxLength);
    uint8_t* storage = new uint8_t[grown * size];
    if (data != nullptr) {
      std::memcpy(storage, data, position * size);
      // Leaves a one-element gap for the new element. With length 5 and position 2, elements 0 and
      // 1 keep their places and 2 to 4 land at 3 to 5.
      std::memcpy(storage + (position + 1) * size, data + position * size, (length - position) * size);
    }
    delete[] data;
    data = storage;
    capacity = static_cast<int16_t>(grown);
  } else if (position < length) {
    // Source and destination overlap by all but one element, hence memmove.
    std::memmove(data + (position + 1) * size, data + position * size, (length - position) * size);
  }
  std::memcpy(data + position * size, element, size);
  ++length;
  return true;
}

void ObjectArray::RemoveAt(int16_t index) {
  if (index < 0 || index >= length) return;
  size_t size = static_cast<size_t>(elementSize);
  // Removing the last element moves zero bytes. The capacity stays, so the freed slot serves the
  // next Insert.
  std::memmove(data + index * size, data + (index + 1) * size, (length - index - 1) * size);
  --length;
}

int16_t ObjectArray::Find(const void* element) const {
  for (int16_t i = 0; i < length; ++i) {
    if (std::memcmp(At(i), element, elementSize) == 0) return i;
  }
  return kNotFound;
}

SmartArray::SmartArray(int16_t growthStep, int16_t elementSize)
    : body_(new ObjectSmartArrayData(growthStep, elementSize)) {}

SmartArray::SmartArray(const SmartArray& other, bool clone) : body_(other.body_) {
  if (clone) body_ = new ObjectSmartArrayData(*other.Body());
}

}  // namespace core
