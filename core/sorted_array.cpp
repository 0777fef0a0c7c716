// Growable arrays of smart pointers and their sorted form.
#include "core/sorted_array.h"

#include <algorithm>

namespace core {

// Keeps counted references in a growable block of slots and, in the sorted form, places and finds
// elements through Search, which answers an equal element or the slot where the key belongs. Slots
// from count upward hold null, so RemoveAt and Clear null what they give up. The search relies on
// the order, so an element's key must not change while it is in the array.
SmartPointerArray::SmartPointerArray(int16_t growthStep_) : growthStep(std::max<int16_t>(growthStep_, 1)) {}

SmartPointerArray::~SmartPointerArray() {
  Clear();
  delete[] items;
}

bool SmartPointerArray::Insert(SmartObject* object, int16_t index) {
  if (count >= kMaxCount) return false;
  if (count == capacity) {
    int grown = std::min<int>(capacity + growthStep, kMaxCount);
    SmartPointer* slots = new SmartPointer[grown];
    // Each copy adds its reference before delete[] drops the old one, so no element is deleted by
    // the move.
    for (int i = 0; i < count; ++i) slots[i] = items[i];
    delete[] items;
    items = slots;
    capacity = static_cast<int16_t>(grown);
  }
  // Compared unsigned, so a negative index appends like one past the end.
  int position = std::min<int>(static_cast<uint16_t>(index), count);
  // Runs from the top down, since going up would overwrite slots not yet moved.
  for (int i = count - 1; i >= position; --i) items[i + 1] = items[i];
  items[position] = object;
  ++count;
  return true;
}

void SmartPointerArray::RemoveAt(int16_t index) {
  if (index < 0 || index >= count) return;
  for (int i = index + 1; i < count; ++i) items[i - 1] = items[i];
  --count;
  items[count] = nullptr;
}

void SmartPointerArray::Clear() {
  int16_t used = count;
  count = 0;
  for (int i = 0; i < used; ++i) items[i] = nullptr;
}

int16_t CharSortKey::Compare(const SortKey& other) const {
  const auto* a = reinterpret_cast<const unsigned char*>(text);
  const auto* b = reinterpret_cast<const unsigned char*>(static_cast<const CharSortKey&>(other).text);
  while (*a != 0 && *a == *b) {
    ++a;
    ++b;
  }
  return *a < *b ? -1 : (*a > *b ? 1 : 0);
}

int16_t ShortSortKey::Compare(const SortKey& other) const {
  return static_cast<int16_t>(static_cast<uint16_t>(value - static_cast<const ShortSortKey&>(other).value));
}

// With keys 10, 20, 30 a search for 25 moves lo to 2, then hi to 1, and answers -1 with position
// 2; an empty array gives position 0.
int SortedArray::Search(const SortKey& key, int* position) const {
  int lo = 0;
  int hi = count - 1;
  while (lo <= hi) {
    int mid = (lo + hi) / 2;
    int c = key.Compare(GetKey(items[mid].Get()));
    if (c == 0) {
      *position = mid;
      return mid;
    }
    if (c < 0) {
      hi = mid - 1;
    } else {
      lo = mid + 1;
    }
  }
  *position = lo;
  return -1;
}

SmartObject* SortedArray::Find(const SortKey& key) const {
  int position;
  int found = Search(key, &position);
  return found >= 0 ? items[found].Get() : nullptr;
}

int16_t SortedArray::Insert(SmartObject* element) {
  int position;
  Search(GetKey(element), &position);
  if (!SmartPointerArray::Insert(element, static_cast<int16_t>(position))) return -1;
  return static_cast<int16_t>(position);
}

}  // namespace core
