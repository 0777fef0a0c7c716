// Growable arrays of plain elements and the shared array handle.
#include "core/object_array.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using core::Array;
using core::ObjectArray;
using core::SmartArray;

// A record stored as a packed 5-byte layout.
struct PackedFive {
  uint8_t bytes[5];
};
// Find compares raw bytes, and the test below expects an element size of 5, so the record may hold
// no padding.
static_assert(sizeof(PackedFive) == 5);

std::vector<int> Values(const Array<int>& array) {
  std::vector<int> values;
  for (int16_t i = 0; i < array.length; ++i) values.push_back(array[i]);
  return values;
}

TEST(ObjectArrayTest, InsertAndRemove_GrowByTheStepAndKeepOrder) {
  struct Step {
    enum { kInsert, kRemove } op;
    int value;
    int16_t index;
    std::vector<int> expected;
    int16_t capacity;
  };
  // An insert index below zero or past the end appends, as -1, 100 and 0x7FFF show, while RemoveAt
  // ignores such an index: removing at 5 from five elements changes nothing. Capacity goes from 0
  // to 5 and, with the sixth element, to 10; the removals leave it there.
  const std::vector<Step> steps = {
      {Step::kInsert, 1, 0, {1}, 5},
      {Step::kInsert, 2, 0x7FFF, {1, 2}, 5},
      {Step::kInsert, 0, 0, {0, 1, 2}, 5},
      {Step::kInsert, 9, 100, {0, 1, 2, 9}, 5},
      {Step::kInsert, 5, 3, {0, 1, 2, 5, 9}, 5},
      {Step::kInsert, 7, 2, {0, 1, 7, 2, 5, 9}, 10},  // the sixth insert grows by the step
      {Step::kInsert, 8, -1, {0, 1, 7, 2, 5, 9, 8}, 10},
      {Step::kRemove, 0, 6, {0, 1, 7, 2, 5, 9}, 10},
      {Step::kRemove, 0, 0, {1, 7, 2, 5, 9}, 10},
      {Step::kRemove, 0, 5, {1, 7, 2, 5, 9}, 10},
      {Step::kRemove, 0, -1, {1, 7, 2, 5, 9}, 10},
      {Step::kRemove, 0, 2, {1, 7, 5, 9}, 10},
  };
  Array<int> array(5);
  // No buffer is allocated before the first insert.
  EXPECT_EQ(array.capacity, 0);
  EXPECT_EQ(array.data, nullptr);
  for (size_t i = 0; i < steps.size(); ++i) {
    const Step& step = steps[i];
    if (step.op == Step::kInsert) {
      EXPECT_TRUE(array.Insert(step.value, step.index));
    } else {
      array.RemoveAt(step.index);
    }
    EXPECT_EQ(Values(array), step.expected) << "step " << i;
    EXPECT_EQ(array.capacity, step.capacity) << "step " << i;
  }
}

TEST(ObjectArrayTest, Find_ComparesBytesAndAnswersFFFFWhenAbsent) {
  Array<PackedFive> array(3);
  PackedFive a = {{1, 2, 3, 4, 5}};
  PackedFive b = {{1, 2, 3, 4, 6}};
  EXPECT_EQ(array.elementSize, 5);
  // The bits of the answer are checked: a 16-bit -1 reads as 0xFFFF when unsigned.
  EXPECT_EQ(static_cast<uint16_t>(array.Find(a)), 0xFFFF);
  array.Append(a);
  array.Append(b);
  array.Append(a);
  EXPECT_EQ(array.Find(a), 0);
  EXPECT_EQ(array.Find(b), 1);
  PackedFive c = {{0, 0, 0, 0, 0}};
  EXPECT_EQ(array.Find(c), ObjectArray::kNotFound);
}

TEST(ObjectArrayTest, Copy_HoldsExactlyTheElements) {
  Array<int> array(5);
  for (int i = 0; i < 7; ++i) array.Append(i);
  ObjectArray copy(array);
  EXPECT_EQ(copy.length, 7);
  // The source grew 5 at a time to a capacity of 10; the copy allocates just the 7 in use but
  // keeps the step.
  EXPECT_EQ(copy.capacity, 7);
  EXPECT_EQ(copy.growthStep, 5);
  EXPECT_EQ(std::memcmp(copy.data, array.data, 7 * sizeof(int)), 0);
  ObjectArray empty(4, 2);
  ObjectArray emptyCopy(empty);
  EXPECT_EQ(emptyCopy.data, nullptr);
  emptyCopy = copy;
  EXPECT_EQ(emptyCopy.length, 7);
  // Assignment takes over the element size too, or the copied bytes would be read with the wrong
  // stride.
  EXPECT_EQ(emptyCopy.elementSize, static_cast<int16_t>(sizeof(int)));
}

TEST(ObjectArrayTest, FullArray_RefusesInsertInsteadOfWrapping) {
  Array<uint8_t> array(1000);
  for (int i = 0; i < ObjectArray::kMaxLength; ++i) ASSERT_TRUE(array.Append(static_cast<uint8_t>(i)));
  // Growth in steps of 1000 must stop at kMaxLength and not pass it.
  EXPECT_EQ(array.capacity, ObjectArray::kMaxLength);
  EXPECT_FALSE(array.Append(1));
  EXPECT_FALSE(array.Insert(1, 0));
  EXPECT_EQ(array.length, ObjectArray::kMaxLength);
  // The refused insert at 0 has moved nothing.
  EXPECT_EQ(array[0], 0);
}

TEST(SmartArrayTest, SharedHandleSeesChangesAndCloneDoesNot) {
  SmartArray first(5, sizeof(int));
  int one = 1;
  first->Insert(&one, 0);
  // The second argument chooses: false shares the body, true makes a separate copy.
  SmartArray shared(first, false);
  SmartArray clone(first, true);
  int two = 2;
  shared->Insert(&two, 0x7FFF);
  clone->RemoveAt(0);
  EXPECT_EQ(first->length, 2);
  EXPECT_EQ(*static_cast<int*>(first->At(1)), 2);
  EXPECT_EQ(clone->length, 0);
  SmartArray reassigned(1, 1);
  reassigned = clone;
  // Assignment made reassigned a sharer of the clone's body, so this insert reaches clone and
  // stores an int, not an element of the one-byte size that reassigned began with.
  reassigned->Insert(&one, 0);
  EXPECT_EQ(clone->length, 1);
}

TEST(SmartArrayTest, AppendAndInsertReachTheSharedBody) {
  SmartArray list(2, sizeof(int));
  SmartArray other(list, false);
  const int values[] = {10, 20, 30};
  EXPECT_TRUE(list.Append(&values[0]));
  EXPECT_TRUE(list.Append(&values[2]));
  // Index 1 lies between 10 and 30; the third element also passes the growth step of 2.
  EXPECT_TRUE(other.Insert(&values[1], 1));
  ASSERT_EQ(list->length, 3);
  EXPECT_EQ(*static_cast<int*>(list->At(0)), 10);
  EXPECT_EQ(*static_cast<int*>(list->At(1)), 20);
  EXPECT_EQ(*static_cast<int*>(list->At(2)), 30);
}

}  // namespace
