// Arrays of smart pointers, sorted arrays and their keys.
#include "core/sorted_array.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/core/counted_object.h"

namespace {

using core::CharSortKey;
using core::ShortSortKey;
using core::SmartPointerArray;
using core::SortedArray;
using core::SortKey;
using core_test::Counted;

class Named : public core::SmartObject {
 public:
  // The key points into this object's own text, so it is set in the body, once text has its final
  // place. Changing the text or copying the object would leave the key pointing at the wrong
  // characters.
  explicit Named(std::string text_) : text(std::move(text_)), key(nullptr) { key.text = text.c_str(); }
  std::string text;
  CharSortKey key;
};

class ByName : public SortedArray {
 public:
  ByName() : SortedArray(2) {}
  // Returns a reference to the key inside the element, so it is valid just as long as the element
  // lives.
  const SortKey& GetKey(core::SmartObject* element) const override { return static_cast<Named*>(element)->key; }
};

std::vector<std::string> Names(const ByName& array) {
  std::vector<std::string> names;
  for (int16_t i = 0; i < array.count; ++i) names.push_back(static_cast<Named*>(array.At(i))->text);
  return names;
}

TEST(SmartPointerArrayTest, InsertRemoveClear_HoldOneReferencePerSlot) {
  Counted::live = 0;
  {
    SmartPointerArray array(2);
    core::SmartPointer kept = new Counted(1);
    array.Insert(kept.Get(), SmartPointerArray::kAppend);
    array.Insert(new Counted(2), SmartPointerArray::kAppend);
    // The third entry no longer fits a capacity of 2, so the array grows to 4. Inserting at 0
    // shifts 1 and 2 up, giving 0, 1, 2.
    array.Insert(new Counted(0), 0);
    array.Insert(kept.Get(), 1);
    EXPECT_EQ(array.capacity, 4);
    std::vector<int> ids;
    for (int16_t i = 0; i < array.count; ++i) ids.push_back(static_cast<Counted*>(array.At(i))->id);
    EXPECT_EQ(ids, (std::vector<int>{0, 1, 1, 2}));
    // The local pointer and two slots hold the object.
    EXPECT_EQ(kept->refs, 3);
    array.RemoveAt(1);
    // An index outside the array changes nothing, so the count below is 3 from the first removal
    // alone.
    array.RemoveAt(7);
    EXPECT_EQ(kept->refs, 2);
    EXPECT_EQ(array.count, 3);
    array.Clear();
    EXPECT_EQ(kept->refs, 1);
    // Clear releases the elements but keeps the storage, and the array can be filled again.
    EXPECT_EQ(array.capacity, 4);
    EXPECT_EQ(Counted::live, 1);
    array.Insert(new Counted(5), 0);
  }
  EXPECT_EQ(Counted::live, 0);
}

TEST(SortedArrayTest, Insert_OrdersByUnsignedBytesCapitalsFirst) {
  ByName array;
  // The byte 0xE9 is 233 and sorts after 'z', which is 122. Compared as a signed character it
  // would be -23 and come first.
  for (const char* name : {"b", "a", "B", "\xE9t\xE9", "Zulu", "ab"}) array.Insert(new Named(name));
  EXPECT_EQ(Names(array), (std::vector<std::string>{"B", "Zulu", "a", "ab", "b", "\xE9t\xE9"}));
  for (const char* name : {"B", "Zulu", "a", "ab", "b", "\xE9t\xE9"}) {
    auto* found = static_cast<Named*>(array.Find(CharSortKey(name)));
    ASSERT_NE(found, nullptr) << name;
    EXPECT_EQ(found->text, name);
  }
  // Both missing keys sort before "B", so the search runs off the front of the array and must
  // still end with null.
  EXPECT_EQ(array.Find(CharSortKey("A")), nullptr);
  EXPECT_EQ(array.Find(CharSortKey("")), nullptr);
}

TEST(SortedArrayTest, EqualKey_GoesBeforeTheEqualElementMet) {
  ByName array;
  auto* first = new Named("m");
  array.Insert(first);
  array.Insert(new Named("a"));
  array.Insert(new Named("z"));
  auto* second = new Named("m");
  // The array is a, m, z. The new m takes place 1, which is also the answer, and the older one
  // moves to 2.
  EXPECT_EQ(array.Insert(second), 1);
  EXPECT_EQ(array.At(1), second);
  EXPECT_EQ(array.At(2), first);
}

// In the last case 30000 - (-30000) is 60000, which in 16 bits becomes 60000 - 65536 = -5536, a
// negative answer.
TEST(SortKeyTest, Compare_AnswersTheDesignedOrder) {
  struct Case {
    const char* a;
    const char* b;
    int expected;
  };
  for (const Case& c : std::vector<Case>{{"a", "a", 0}, {"A", "a", -1}, {"a", "A", 1}, {"ab", "a", 1},
                                         {"", "a", -1}, {"\x80", "z", 1}}) {
    EXPECT_EQ(CharSortKey(c.a).Compare(CharSortKey(c.b)), c.expected) << c.a << " vs " << c.b;
  }
  // Short keys answer with the difference itself, 3 - 5 = -2, where the character keys above
  // answer -1, 0 or 1.
  EXPECT_EQ(ShortSortKey(3).Compare(ShortSortKey(5)), -2);
  EXPECT_EQ(ShortSortKey(-3).Compare(ShortSortKey(-3)), 0);
  // The 16-bit difference wraps: 30000 sorts before -30000.
  EXPECT_LT(ShortSortKey(30000).Compare(ShortSortKey(-30000)), 0);
}

}  // namespace
