// Lifetimes of smart pointers and lists: cursors, removal, clearing and the node link cycles.
#include "core/smart_list.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/core/counted_object.h"

namespace {

using core::ListNode;
using core::SmartList;
using core::SmartPointer;
using core_test::Counted;

class SmartListTest : public testing::Test {
 protected:
  void SetUp() override { Counted::live = 0; }
  // Just the payloads are counted, but a leaked node shows up too as long as it still holds its
  // payload.
  void TearDown() override { EXPECT_EQ(Counted::live, 0) << "objects leaked"; }
};

// Follows the next links from the head; the payloads must be Counted, as the cast is unchecked.
std::vector<int> Ids(const SmartList& list) {
  std::vector<int> ids;
  for (ListNode* node = list.Head(); node != nullptr; node = node->Next()) {
    ids.push_back(static_cast<Counted*>(node->payload.Get())->id);
  }
  return ids;
}

// Follows the prev links from the tail but inserts at the front, so the result is in list order.
// It equals Ids only if both chains of links agree.
std::vector<int> IdsBackward(const SmartList& list) {
  std::vector<int> ids;
  for (ListNode* node = list.Tail(); node != nullptr; node = node->Prev()) {
    ids.insert(ids.begin(), static_cast<Counted*>(node->payload.Get())->id);
  }
  return ids;
}

TEST_F(SmartListTest, SelfAssignment_KeepsTheOnlyHoldersObject) {
  SmartPointer p = new Counted(1);
  const SmartPointer& same = p;
  // Releasing the old object before taking the new one would free it here, since p is its sole
  // holder. The next line puts the raw-pointer assignment to the same test.
  p = same;
  p = p.Get();
  ASSERT_EQ(Counted::live, 1);
  EXPECT_EQ(p->refs, 1);
  p = nullptr;
  EXPECT_EQ(Counted::live, 0);
}

TEST_F(SmartListTest, NullTests_AnswerByHeldObject) {
  SmartPointer empty;
  SmartPointer held = new Counted;
  EXPECT_TRUE(empty == 0);
  EXPECT_FALSE(empty != 0);
  EXPECT_TRUE(held != 0);
  EXPECT_FALSE(held == 0);
}

TEST_F(SmartListTest, CopiedObject_StartsUnheldAndAssignmentKeepsOwnCount) {
  SmartPointer a = new Counted(1);
  SmartPointer b = new Counted(2);
  // The count belongs to the holders of an object, not to its value. If the copy took over a's
  // count of 1, holding it would give 2 and it would never be freed.
  SmartPointer copy = new Counted(*static_cast<Counted*>(a.Get()));
  EXPECT_EQ(copy->refs, 1);
  *static_cast<Counted*>(b.Get()) = *static_cast<Counted*>(a.Get());
  EXPECT_EQ(b->refs, 1);
}

TEST_F(SmartListTest, InsertOperations_PlaceNodesAndKeepBothDirectionsConsistent) {
  SmartList list;
  list.PushBack(new Counted(2));
  list.PushFront(new Counted(1));
  list.PushBack(new Counted(4));
  // The tail is still 4 here, so 3 lands between 2 and 4; the next call then puts 5 after 4 and
  // makes it the new tail.
  list.InsertBefore(list.Tail(), new Counted(3));
  list.InsertAfter(list.Tail(), new Counted(5));
  list.InsertBefore(list.Head(), new Counted(0));
  list.InsertBefore(nullptr, new Counted(6));  // null: at the tail
  list.InsertAfter(nullptr, new Counted(-1));  // null: at the head
  EXPECT_EQ(Ids(list), (std::vector<int>{-1, 0, 1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(IdsBackward(list), Ids(list));
  EXPECT_EQ(list.count, 8);
  // 18 for each node and 4 for the list itself, here 148. An empty list therefore gives 4, as the
  // next test checks.
  EXPECT_EQ(list.GetMemorySize(), 8 * 18 + 4);
}

TEST_F(SmartListTest, EmptyList_ReportsFourBytesAndNoNodes) {
  SmartList list;
  EXPECT_EQ(list.GetMemorySize(), 4);
  EXPECT_EQ(list.NodeAt(0), nullptr);
  EXPECT_EQ(list[0], nullptr);
}

TEST_F(SmartListTest, NodeAt_FindsEveryIndexFromEitherEndAndNullOutside) {
  // Odd and even sizes, and the smallest ones, cover the places where a search that picks the
  // nearer end would change direction.
  for (int size : {1, 2, 5, 6}) {
    SmartList list;
    for (int i = 0; i < size; ++i) list.PushBack(new Counted(i));
    for (int i = 0; i < size; ++i) {
      EXPECT_EQ(static_cast<Counted*>(list[static_cast<int16_t>(i)])->id, i) << "size " << size;
    }
    EXPECT_EQ(list.NodeAt(0), list.Head());
    EXPECT_EQ(list.NodeAt(static_cast<int16_t>(size - 1)), list.Tail());
    // -1 and size are the nearest indexes outside the list, where an off-by-one error would show.
    EXPECT_EQ(list.NodeAt(-1), nullptr);
    EXPECT_EQ(list.NodeAt(static_cast<int16_t>(size)), nullptr);
  }
}

TEST_F(SmartListTest, RemoveOfTwiceHeldObject_TakesOnlyTheFirstNode) {
  SmartList list;
  SmartPointer shared = new Counted(7);
  list.PushBack(new Counted(1));
  list.PushBack(shared.Get());
  list.PushBack(new Counted(2));
  list.PushBack(shared.Get());
  // One reference for each of the two nodes and one for the local pointer.
  EXPECT_EQ(shared->refs, 3);
  // The list is 1, 7, 2, 7 and the search starts at the head, so the 7 in second place goes and
  // the last one stays.
  EXPECT_TRUE(list.Remove(shared.Get()));
  EXPECT_EQ(Ids(list), (std::vector<int>{1, 2, 7}));
  EXPECT_EQ(shared->refs, 2);
  EXPECT_TRUE(list.Remove(shared.Get()));
  // Both nodes are gone by now, so nothing matches. The local pointer still keeps the object valid
  // to ask about.
  EXPECT_FALSE(list.Remove(shared.Get()));
  EXPECT_EQ(Ids(list), (std::vector<int>{1, 2}));
}

TEST_F(SmartListTest, CursorOnRemovedNode_StepsToItsFormerSuccessor) {
  SmartList list;
  for (int i = 0; i < 5; ++i) list.PushBack(new Counted(i));
  // Walk the list and remove every even entry under the cursor.
  std::vector<int> visited;
  // The cursor is a counted pointer, so the node under it survives its own removal. A plain node
  // pointer would dangle after Unlink, and the step to the next entry would read freed memory.
  for (SmartPointer cursor = list.head; cursor != 0; SmartList::AdvanceCursor(cursor)) {
    auto* node = static_cast<ListNode*>(cursor.Get());
    int id = static_cast<Counted*>(node->payload.Get())->id;
    visited.push_back(id);
    // Entry 0 is removed as the head and 4 as the tail. After 0 the cursor still reaches 1, and
    // after 4 it becomes null and ends the loop.
    if (id % 2 == 0) list.Unlink(node);
  }
  EXPECT_EQ(visited, (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(Ids(list), (std::vector<int>{1, 3}));
  EXPECT_EQ(IdsBackward(list), (std::vector<int>{1, 3}));
  EXPECT_EQ(list.count, 2);
}

TEST_F(SmartListTest, UnlinkOfNodeAlreadyOutOrOfAnotherList_ChangesNothing) {
  SmartList list;
  SmartList other;
  for (int i = 0; i < 3; ++i) {
    list.PushBack(new Counted(i));
    other.PushBack(new Counted(10 + i));
  }
  // These two pointers keep the nodes alive once they are out, so that they can be passed to
  // Unlink a second time.
  SmartPointer head = list.head;
  SmartPointer middle = list.NodeAt(1);
  list.Unlink(static_cast<ListNode*>(head.Get()));
  list.Unlink(static_cast<ListNode*>(middle.Get()));
  // Both nodes have already left the list. Unlinking them again must not lower the count twice or
  // move the head away from entry 2.
  list.Unlink(static_cast<ListNode*>(head.Get()));
  list.Unlink(static_cast<ListNode*>(middle.Get()));
  list.Unlink(other.NodeAt(1));
  // Held by a local pointer because both insertions are refused; an object created in the call
  // would be left without an owner.
  SmartPointer stranger = new Counted(99);
  EXPECT_FALSE(list.InsertAfter(other.Head(), stranger.Get()));
  EXPECT_FALSE(list.InsertBefore(other.Head(), stranger.Get()));
  EXPECT_EQ(Ids(list), (std::vector<int>{2}));
  EXPECT_EQ(list.count, 1);
  EXPECT_EQ(Ids(other), (std::vector<int>{10, 11, 12}));
  EXPECT_EQ(other.count, 3);
}

TEST_F(SmartListTest, ListDestroyedUnderCursor_KeepsOnlyTheCursorsNode) {
  SmartPointer cursor;
  {
    SmartList list;
    for (int i = 0; i < 4; ++i) list.PushBack(new Counted(i));
    cursor = list.NodeAt(2);
  }
  // The cursor holds one node and that node one payload. The other three payloads must go with the
  // list.
  EXPECT_EQ(Counted::live, 1);
  auto* node = static_cast<ListNode*>(cursor.Get());
  EXPECT_EQ(static_cast<Counted*>(node->payload.Get())->id, 2);
  // Links left in place would let the cursor keep its neighbours alive, and through them the rest
  // of the old list.
  EXPECT_TRUE(node->next == 0);
  EXPECT_TRUE(node->prev == 0);
}

TEST_F(SmartListTest, ClearAndAssignment_ReleaseEveryNodeAndSharePayloads) {
  SmartList first;
  SmartList second;
  for (int i = 0; i < 3; ++i) first.PushBack(new Counted(i));
  second.PushBack(new Counted(9));
  // The old content is released, so the object with id 9 is freed, and the count of 3 below
  // includes just the shared payloads.
  second = first;
  const SmartList& same = second;
  // Clearing the target before copying would empty the source here, as both are the same list.
  second = same;
  EXPECT_EQ(Ids(second), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(Counted::live, 3);
  // One reference from a node of each list: the nodes are separate, the payloads shared.
  EXPECT_EQ(first[1]->refs, 2);
  SmartList copy(first);
  EXPECT_EQ(Ids(copy), Ids(first));
  first.Clear();
  second.Clear();
  EXPECT_EQ(first.count, 0);
  EXPECT_TRUE(first.head == 0);
  EXPECT_TRUE(first.tail == 0);
  // Both lists are empty, yet the third copy still holds all three payloads.
  EXPECT_EQ(Counted::live, 3);
  copy.Clear();
  EXPECT_EQ(Counted::live, 0);
}

TEST_F(SmartListTest, MixedLifetimes_LeaveNothingBehind) {
  // Pushes, removals under cursors, removed nodes held by stale cursors while their neighbours go
  // too, and clearing: every object must be freed at the end (LeakSanitizer checks the nodes).
  std::vector<SmartPointer> staleCursors;
  {
    SmartList list;
    // Even numbers go to the front and odd ones to the back, giving 18, 16, ... 2, 0, 1, 3, ...
    // 19.
    for (int i = 0; i < 20; ++i) (i % 2 ? list.PushBack(new Counted(i)) : list.PushFront(new Counted(i)));
    for (int i = 0; i < 5; ++i) {
      // The index grows while the list shrinks, so every second node is taken: 18, 14, 10, 6 and
      // 2.
      staleCursors.push_back(list.NodeAt(static_cast<int16_t>(i)));
      list.Unlink(static_cast<ListNode*>(staleCursors.back().Get()));
    }
    // The list now starts 16, 12, 8, 4, so this removes 4.
    list.Remove(list[3]);
    SmartList copy = list;
    list.Clear();
    // The cleared list is used again with 16, 12 and 8 from the copy, which both lists then hold
    // until the scope ends.
    for (int i = 0; i < 3; ++i) list.PushBack(copy[static_cast<int16_t>(i)]);
  }
  // Both lists are gone, so what still lives is held through the stale cursors. Clearing them must
  // free the rest before TearDown counts.
  EXPECT_GT(Counted::live, 0);
  staleCursors.clear();
}

TEST_F(SmartListTest, FullList_RefusesFurtherEntries) {
  SmartList list;
  SmartPointer object = new Counted;
  // The same object fills all the places, so reaching the limit takes many nodes but a single
  // payload.
  for (int i = 0; i < SmartList::kMaxCount; ++i) ASSERT_TRUE(list.PushBack(object.Get()));
  EXPECT_FALSE(list.PushBack(object.Get()));
  EXPECT_FALSE(list.PushFront(object.Get()));
  EXPECT_EQ(list.count, SmartList::kMaxCount);
}

TEST_F(SmartListTest, UseCountAtItsLimit_StaysAndNeverFreesEarly) {
  auto* object = new Counted;
  {
    // 0x10000 is 65536 holders, one more than a 16-bit count can express, and the temporary they
    // are copied from adds another.
    std::vector<SmartPointer> holders(0x10000, SmartPointer(object));
    EXPECT_EQ(object->refs, core::SmartObject::kStuckRefs);
  }
  // A wrapped count would have freed the object while holders remained; a stuck one leaks it.
  EXPECT_EQ(Counted::live, 1);
  // A stuck count never falls to zero, so the object has to be deleted by hand. All holders are
  // gone at this point, and TearDown expects none alive.
  delete object;
}

}  // namespace
