// Doubly linked lists of reference-counted objects. The nodes are themselves reference-counted, so
// a cursor (a SmartPointer to a node) keeps its node alive and can step on after the node was
// taken out of the list.
#pragma once

#include <cstdint>

#include "core/smart_object.h"

namespace core {

class SmartList;

class ListNode : public SmartObject {
 public:
  explicit ListNode(SmartObject* object) : payload(object) {}

  // Put node directly behind (or before) this one.
  void LinkAfter(ListNode* node);
  void LinkBefore(ListNode* node);

  ListNode* Next() const { return static_cast<ListNode*>(next.Get()); }
  ListNode* Prev() const { return static_cast<ListNode*>(prev.Get()); }

  // Declared in this order so that destruction releases prev, then next, then the payload.
  SmartPointer payload;
  SmartPointer next;  // null at the tail
  SmartPointer prev;  // null at the head

 private:
  friend class SmartList;
  // The list that holds the node, null once it is taken out; lets Unlink refuse a stranger.
  SmartList* owner_ = nullptr;
};

class SmartList {
 public:
  // Counts are signed 16-bit: a full list refuses further entries.
  static constexpr int16_t kMaxCount = 0x7FFF;

  SmartList() = default;
  SmartList(const SmartList& other) { *this = other; }
  ~SmartList() { Clear(); }

  // The payloads are shared, not copied.
  SmartList& operator=(const SmartList& other);

  // Each insert answers false (and changes nothing) when the list is full or the given node
  // belongs to another list.
  bool PushBack(SmartObject* object);
  bool PushFront(SmartObject* object);
  bool InsertBefore(ListNode* node, SmartObject* object);  // null node: at the tail
  bool InsertAfter(ListNode* node, SmartObject* object);   // null node: at the head

  ListNode* FindNode(SmartObject* object) const;
  // The node is one of this list's (not taken out, not another list's).
  bool Holds(const ListNode* node) const { return node != nullptr && node->owner_ == this; }
  // A node of another list, or one already taken out, changes nothing. The node keeps its own
  // links, so a cursor on it can still step on.
  void Unlink(ListNode* node);
  bool Remove(SmartObject* object);  // the first occurrence only
  void Clear();

  // Null outside 0 .. count - 1.
  ListNode* NodeAt(int16_t index) const;
  SmartObject* operator[](int16_t index) const;

  int GetMemorySize() const { return count * 18 + 4; }
  // Steps a cursor to the node after its own (null at the end), which it holds from then on.
  static void AdvanceCursor(SmartPointer& cursor) {
    if (cursor != 0) cursor = static_cast<ListNode*>(cursor.Get())->next;
  }

  ListNode* Head() const { return static_cast<ListNode*>(head.Get()); }
  ListNode* Tail() const { return static_cast<ListNode*>(tail.Get()); }

  int16_t count = 0;
  SmartPointer head;
  SmartPointer tail;
};

}  // namespace core
