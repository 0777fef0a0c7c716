// Doubly linked lists of reference-counted objects.
#include "core/smart_list.h"

namespace core {

// Nodes hold each other through counted links in both directions, and the list holds the first and
// last. LinkAfter and LinkBefore join nodes only, while the SmartList methods around them keep
// head, tail, count and each node's owner in step. The owner mark shows in one comparison whether
// a node belongs to this list. Because linked nodes keep each other alive, removal has to cut
// links explicitly.
void ListNode::LinkAfter(ListNode* node) {
  node->next = next;
  node->prev = this;
  // The old neighbour is reached through next, so it is relinked before next changes.
  if (next != 0) Next()->prev = node;
  next = node;
}

void ListNode::LinkBefore(ListNode* node) {
  node->prev = prev;
  node->next = this;
  if (prev != 0) Prev()->next = node;
  prev = node;
}

SmartList& SmartList::operator=(const SmartList& other) {
  // Without this test, Clear would empty the source before it is copied.
  if (this == &other) return *this;
  Clear();
  // The copy gets its own nodes but shares the payload objects.
  for (ListNode* node = other.Head(); node != nullptr; node = node->Next()) PushBack(node->payload.Get());
  return *this;
}

// A null position means an end of the list: InsertBefore then appends and InsertAfter puts the
// object in front.
bool SmartList::PushBack(SmartObject* object) { return InsertBefore(nullptr, object); }

bool SmartList::PushFront(SmartObject* object) { return InsertAfter(nullptr, object); }

bool SmartList::InsertBefore(ListNode* node, SmartObject* object) {
  if (node == nullptr) return InsertAfter(Tail(), object);  // an empty list has no tail: at the head
  if (count >= kMaxCount || node->owner_ != this) return false;
  // Holds the new node until the list's links do.
  SmartPointer created = new ListNode(object);
  ListNode* fresh = static_cast<ListNode*>(created.Get());
  node->LinkBefore(fresh);
  fresh->owner_ = this;
  if (head.Get() == node) head = fresh;
  ++count;
  return true;
}

bool SmartList::InsertAfter(ListNode* node, SmartObject* object) {
  if (count >= kMaxCount || (node != nullptr && node->owner_ != this)) return false;
  SmartPointer created = new ListNode(object);
  ListNode* fresh = static_cast<ListNode*>(created.Get());
  fresh->owner_ = this;
  if (node == nullptr) {
    // At the head.
    if (head != 0) {
      Head()->LinkBefore(fresh);
    } else {
      tail = fresh;
    }
    head = fresh;
  } else {
    node->LinkAfter(fresh);
    if (tail.Get() == node) tail = fresh;
  }
  ++count;
  return true;
}

ListNode* SmartList::FindNode(SmartObject* object) const {
  for (ListNode* node = Head(); node != nullptr; node = node->Next()) {
    if (node->payload.Get() == object) return node;
  }
  return nullptr;
}

void SmartList::Unlink(ListNode* node) {
  if (node == nullptr || node->owner_ != this) return;
  SmartPointer keep = node;  // the list's links may be its only holders
  // The node keeps its own prev and next, so a loop that holds it can still step on from it.
  node->owner_ = nullptr;
  --count;
  if (node->prev != 0) node->Prev()->next = node->next;
  if (node->next != 0) node->Next()->prev = node->prev;
  if (head.Get() == node) head = node->next;
  if (tail.Get() == node) tail = node->prev;
}

// Takes out the first match only; further entries of the same object stay.
bool SmartList::Remove(SmartObject* object) {
  ListNode* node = FindNode(object);
  if (node == nullptr) return false;
  Unlink(node);
  return true;
}

void SmartList::Clear() {
  // The links form reference cycles: every node's links are cut so that the nodes are freed.
  SmartPointer cursor = head;
  head = nullptr;
  tail = nullptr;
  count = 0;
  while (cursor != 0) {
    ListNode* node = static_cast<ListNode*>(cursor.Get());
    // Taken before next is cut, as it may be the only hold on the rest of the chain. Nodes are
    // thus freed one by one, not in a recursive cascade.
    SmartPointer following = node->next;
    node->owner_ = nullptr;
    node->prev = nullptr;
    node->next = nullptr;
    cursor = following;
  }
}

ListNode* SmartList::NodeAt(int16_t index) const {
  if (index < 0 || index >= count) return nullptr;
  // Walks from the nearer end: with ten nodes, index 7 takes two steps back from the tail, and
  // index 5 takes five from the head.
  if (index > count / 2) {
    ListNode* node = Tail();
    for (int steps = count - 1 - index; steps > 0; --steps) node = node->Prev();
    return node;
  }
  ListNode* node = Head();
  for (int steps = index; steps > 0; --steps) node = node->Next();
  return node;
}

SmartObject* SmartList::operator[](int16_t index) const {
  ListNode* node = NodeAt(index);
  return node != nullptr ? node->payload.Get() : nullptr;
}

}  // namespace core
