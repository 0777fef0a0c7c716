// The sorted dictionary: order without regard to case, searches, growth, and the stored form.
#include "platform/assoc_array.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "os/file.h"
#include "platform/file_database.h"
#include "tests/support/temp_dir.h"

namespace {

using Bytes = std::vector<uint8_t>;
using testing_support::TempDir;

// The fixture holds an array of four-byte values that starts with no capacity, and frees it after
// each test. The tests insert through the helpers, compare the key order, and check stored arrays
// either byte by byte or by loading them again. Be32, Item and Join build the expected or
// deliberately damaged bytes independently of the code under test. The last test sets up its own
// array, because its data passes through callbacks.
class AssocArrayTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(platform::AssocInit(&array_, 0, 4, nullptr), 0); }
  void TearDown() override { platform::AssocFree(&array_); }

  std::vector<std::string> Keys(const platform::AssocArray& array) const {
    std::vector<std::string> keys;
    for (int i = 0; i < array.count; ++i) keys.emplace_back(array.items[i].key);
    return keys;
  }
  // The assertion ends only this helper, not the calling test, though the test is still marked as
  // failed.
  void Insert(const char* key, uint32_t value) {
    ASSERT_EQ(platform::AssocInsert(&array_, key, &value), 0) << key;
  }
  // The index must lie within the count; the -1 of a failed search is not caught here.
  uint32_t Value(int index) const {
    uint32_t value = 0;
    std::memcpy(&value, array_.items[index].data, sizeof value);
    return value;
  }

  platform::AssocArray array_;
};

// Each word is written from its highest byte down, whatever the machine's own order: 0x01020304
// becomes 01 02 03 04.
Bytes Be32(std::initializer_list<uint32_t> words) {
  Bytes bytes;
  for (uint32_t w : words) {
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<uint8_t>(w >> shift));
  }
  return bytes;
}

// One stored item is a length byte, the key without a terminator, then the data. "ab" with four
// data bytes takes 1 + 2 + 4 = 7 bytes. The key must be at most 255 bytes long, or the length byte
// wraps.
Bytes Item(const std::string& key, const Bytes& data) {
  Bytes bytes(1 + key.size() + data.size());
  bytes[0] = static_cast<uint8_t>(key.size());
  std::copy(key.begin(), key.end(), bytes.begin() + 1);
  std::copy(data.begin(), data.end(), bytes.begin() + 1 + static_cast<std::ptrdiff_t>(key.size()));
  return bytes;
}

Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

TEST_F(AssocArrayTest, KeysIgnoreCaseAndStaySorted) {
  Insert("alpha", 1);
  Insert("Beta", 2);
  uint32_t three = 3;
  // A key that differs only in case is a duplicate: it is refused, and the first spelling stays.
  EXPECT_EQ(platform::AssocInsert(&array_, "ALPHA", &three), -1);
  EXPECT_EQ(Keys(array_), (std::vector<std::string>{"alpha", "Beta"}));
  ASSERT_EQ(platform::AssocFind(&array_, "BETA"), 1);
  EXPECT_EQ(Value(1), 2u);
  EXPECT_EQ(platform::AssocFind(&array_, "gamma"), -1);

  // Letters fold to lower case, so "_" (0x5F) and "[" (0x5B) come before every letter.
  const std::pair<const char*, const char*> ordered[] = {
      {"_x", "a"}, {"[", "b"}, {"a", "B"}, {"Tank", "Tank (2)"}, {"Tank (2)", "Tanks"}, {"", "a"}};
  // Testing each pair both ways round catches a comparison that is not antisymmetric.
  for (const auto& [first, second] : ordered) {
    EXPECT_LT(platform::AssocCompareKeys(first, second), 0) << first << " < " << second;
    EXPECT_GT(platform::AssocCompareKeys(second, first), 0) << second << " > " << first;
  }
  EXPECT_EQ(platform::AssocCompareKeys("MiXeD", "mixed"), 0);
}

TEST_F(AssocArrayTest, GrowsRemovesAndCopies) {
  // A full array grows to twice its capacity plus two: 0 to 2, 2 to 6, 6 to 14. The third and
  // seventh inserts therefore trigger growth.
  const int expectedCapacity[] = {2, 2, 6, 6, 6, 6, 14};
  const char* keys[] = {"g", "c", "e", "a", "f", "b", "d"};
  for (int i = 0; i < 7; ++i) {
    Insert(keys[i], static_cast<uint32_t>(i));
    EXPECT_EQ(array_.capacity, expectedCapacity[i]) << "after " << i + 1 << " inserts";
  }
  // Seven items are held, so a capacity of 6 would drop one.
  EXPECT_EQ(platform::AssocResize(&array_, 6), -1) << "below the count";
  ASSERT_EQ(platform::AssocRemove(&array_, "C"), 0);
  EXPECT_EQ(platform::AssocRemove(&array_, "c"), -1);
  EXPECT_EQ(Keys(array_), (std::vector<std::string>{"a", "b", "d", "e", "f", "g"}));
  // "g" went in first with value 0 and has since been moved by later inserts and a removal; its
  // data must have moved with it.
  EXPECT_EQ(Value(platform::AssocFind(&array_, "g")), 0u);

  platform::AssocArray copy;
  ASSERT_EQ(platform::AssocCopy(&copy, &array_), 0);
  // Changing the original after the copy shows that the two do not share their item list.
  platform::AssocRemove(&array_, "a");
  EXPECT_EQ(Keys(copy), (std::vector<std::string>{"a", "b", "d", "e", "f", "g"}));
  EXPECT_EQ(copy.capacity, 14);
  EXPECT_EQ(copy.dataSize, 4);
  EXPECT_NE(copy.items[0].data, nullptr);
  EXPECT_EQ(platform::AssocFree(&copy), 0);
  // The cleared magic marks the array as freed, and the calls below must then refuse it.
  EXPECT_EQ(copy.magic, 0u);
  EXPECT_EQ(platform::AssocFind(&copy, "a"), -1) << "a freed array is refused";
  EXPECT_EQ(platform::AssocInsert(&copy, "a", nullptr), -1);
}

TEST_F(AssocArrayTest, PrefixSearchWalksNeighbours) {
  for (const char* key : {"Tank", "Tank (2)", "Tanks", "Tank [B]", "Tank/TL", "Tan"}) {
    Insert(key, 0);
  }
  std::vector<std::string> walked;
  // A start of -1 begins the search, and passing back the last index found continues it until -1
  // ends the walk.
  for (int at = platform::AssocFindPrefix(&array_, "tank", -1); at >= 0;
       at = platform::AssocFindPrefix(&array_, "tank", at)) {
    walked.emplace_back(array_.items[at].key);
  }
  // The matches are the bare name or the name followed by a space or a slash. "Tanks" begins with
  // the same letters but is not visited.
  EXPECT_EQ(walked, (std::vector<std::string>{"Tank", "Tank (2)", "Tank [B]", "Tank/TL"}));
  // Starting from the last item leaves nothing further to search.
  EXPECT_EQ(platform::AssocFindPrefix(&array_, "tank", array_.count - 1), -1);
  EXPECT_EQ(platform::AssocFindPrefix(&array_, "Scout", -1), -1);
}

TEST_F(AssocArrayTest, StoredFormIsBigEndian) {
  Insert("ab", 0x01020304);
  // An item inserted without data is stored as zero bytes, so it still takes up the full data
  // size.
  ASSERT_EQ(platform::AssocInsert(&array_, "C", nullptr), 0);
  TempDir dir;
  {
    // The inner scope closes the file, so its contents are complete before they are read back.
    os::File out;
    ASSERT_TRUE(out.Open(dir.Path("array"), "wb"));
    ASSERT_EQ(platform::AssocSave(&out, &array_, nullptr), 0);
  }
  uint32_t native = 0x01020304;
  Bytes data(4);
  std::memcpy(data.data(), &native, 4);  // plain copying keeps the data's own bytes
  // The header's first three words are the count, the capacity and the data size; the items follow
  // in key order.
  Bytes expected = Join({Be32({2, 2, 4, 0}), Item("ab", data), Item("C", {0, 0, 0, 0})});
  std::string stored = dir.Read("array");
  EXPECT_EQ(Bytes(stored.begin(), stored.end()), expected);
}

TEST_F(AssocArrayTest, SaveAndLoadRoundTrip) {
  // 255 is the greatest length that fits the length byte. The keys with line breaks would expose
  // any line-end translation on the way.
  std::string longest(255, 'k');
  Insert(longest.c_str(), 1);
  Insert("line\nfeed", 2);
  Insert("cr\r\nlf", 3);
  Insert("plain", 4);
  // Growth alone would give a capacity of 6, so a loaded 9 can only come from the stored header.
  ASSERT_EQ(platform::AssocResize(&array_, 9), 0);
  std::string tooLong(256, 'k');

  TempDir dir;
  dir.Write("patch/.keep", "");
  // The database layer keeps state between calls, so it is reset before use and again after the
  // loop.
  platform::DbResetModule();
  ASSERT_GE(platform::DbInit(nullptr, nullptr, dir.Path("patch").c_str(), 0), 0);
  for (bool throughDatabase : {false, true}) {
    SCOPED_TRACE(throughDatabase ? "through the database layer" : "through a stream");
    platform::AssocArray loaded;
    // The data size starts at 0, so the 4 expected below must come from the stored form.
    ASSERT_EQ(platform::AssocInit(&loaded, 0, 0, nullptr), 0);
    if (throughDatabase) {
      platform::DbFile* out = platform::DbOpen("array.db", "wb");
      ASSERT_NE(out, nullptr);
      ASSERT_EQ(platform::AssocSaveDb(out, &array_, nullptr), 0);
      platform::DbFileClose(out);
      platform::DbFile* in = platform::DbOpen("array.db", "rb");
      ASSERT_NE(in, nullptr);
      ASSERT_EQ(platform::AssocLoadDb(in, &loaded, nullptr), 0);
      platform::DbFileClose(in);
    } else {
      os::File out;
      ASSERT_TRUE(out.Open(dir.Path("array"), "wb"));
      ASSERT_EQ(platform::AssocSave(&out, &array_, nullptr), 0);
      out.Close();
      os::File in;
      ASSERT_TRUE(in.Open(dir.Path("array"), "rb"));
      ASSERT_EQ(platform::AssocLoad(&in, &loaded, nullptr), 0);
    }
    EXPECT_EQ(Keys(loaded), Keys(array_));
    EXPECT_EQ(loaded.count, 4);
    EXPECT_EQ(loaded.capacity, 9);
    EXPECT_EQ(loaded.dataSize, 4);
    for (int i = 0; i < loaded.count; ++i) {
      EXPECT_EQ(std::memcmp(loaded.items[i].data, array_.items[i].data, 4), 0);
    }
    platform::AssocFree(&loaded);
  }
  platform::DbResetModule();

  // The array in memory accepts a 256-byte key; only saving refuses it.
  ASSERT_EQ(platform::AssocInsert(&array_, tooLong.c_str(), nullptr), 0);
  os::File out;
  ASSERT_TRUE(out.Open(dir.Path("refused"), "wb"));
  EXPECT_EQ(platform::AssocSave(&out, &array_, nullptr), -1) << "a key too long for its length byte";
  // The length is checked before anything is written, so not even a header reaches the file.
  EXPECT_EQ(out.Length(), 0);
}

TEST_F(AssocArrayTest, DamagedStoredFormsAreRefused) {
  struct Case {
    const char* what;
    Bytes stored;
  };
  Bytes item = Item("key", {1, 2});
  // Between them the cases break the header's limits, the number of bytes present and the strict
  // key order. Sizes are signed, so 0x80000000 reads as negative. "a" and "A" count as equal and
  // therefore as a repeat.
  const Case cases[] = {
      {"capacity below count", Join({Be32({2, 1, 2, 0}), item, Item("other", {3, 4})})},
      {"capacity 0 with items", Join({Be32({1, 0, 2, 0}), item})},
      {"truncated item", Join({Be32({1, 1, 2, 0}), Item("key", {1})})},
      {"truncated key", Join({Be32({1, 1, 2, 0}), Bytes{5, 'k', 'e'}})},
      {"truncated header", Be32({1, 1, 2})},
      {"more items than the file holds", Join({Be32({1000, 1000, 2, 0}), item})},
      {"a capacity beyond reason", Join({Be32({1, 0x7FFFFFFF, 2, 0}), item})},
      {"a data size beyond the file", Join({Be32({1, 1, 0x10000, 0}), item})},
      {"a negative data size", Join({Be32({0, 0, 0x80000000u, 0})})},
      {"keys out of order", Join({Be32({2, 2, 2, 0}), Item("b", {1, 2}), Item("a", {1, 2})})},
      {"a repeated key", Join({Be32({2, 2, 2, 0}), Item("a", {1, 2}), Item("A", {1, 2})})},
      {"a NUL inside a key", Join({Be32({1, 1, 2, 0}), Item(std::string("a\0b", 3), {1, 2})})},
  };
  // This item must survive every refused load, so a load may not clear the array before it has
  // accepted the whole input.
  Insert("kept", 7);
  TempDir dir;
  for (const Case& c : cases) {
    dir.Write("damaged", c.stored);
    os::File in;
    ASSERT_TRUE(in.Open(dir.Path("damaged"), "rb"));
    EXPECT_EQ(platform::AssocLoad(&in, &array_, nullptr), -1) << c.what;
    EXPECT_EQ(Keys(array_), std::vector<std::string>{"kept"}) << c.what << ": the array is unchanged";
  }
  // The same item with a sound header loads, and it replaces the earlier contents, capacity
  // included.
  dir.Write("good", Join({Be32({1, 3, 2, 0}), item}));
  os::File in;
  ASSERT_TRUE(in.Open(dir.Path("good"), "rb"));
  ASSERT_EQ(platform::AssocLoad(&in, &array_, nullptr), 0);
  EXPECT_EQ(Keys(array_), std::vector<std::string>{"key"});
  EXPECT_EQ(array_.capacity, 3);
}

// Data through callbacks: each byte stored inverted, the user argument counting the calls.
int WriteInverted(os::File* stream, void* data, int32_t size, void* user) {
  ++*static_cast<int*>(user);
  // The bytes are inverted in a copy, because data still belongs to the array being saved.
  Bytes bytes(static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
  for (uint8_t& b : bytes) b = static_cast<uint8_t>(~b);
  return stream->Write(bytes.data(), 1, bytes.size()) == bytes.size() ? 0 : -1;
}
int ReadInverted(os::File* stream, void* data, int32_t size, void* user) {
  ++*static_cast<int*>(user);
  auto* bytes = static_cast<uint8_t*>(data);
  // A short read is reported as a failure before any byte is inverted.
  if (stream->Read(bytes, 1, static_cast<size_t>(size)) != static_cast<size_t>(size)) return -1;
  for (int32_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(~bytes[i]);
  return 0;
}
int RefuseData(os::File*, void*, int32_t, void*) { return -1; }

TEST(AssocArrayCallbacks, CarryTheDataAndTheirFailures) {
  platform::AssocCallbacks callbacks;
  callbacks.readStream = ReadInverted;
  callbacks.writeStream = WriteInverted;
  platform::AssocArray array;
  ASSERT_EQ(platform::AssocInit(&array, 0, 1, &callbacks), 0);
  uint8_t value = 0x0F;
  platform::AssocInsert(&array, "x", &value);
  TempDir dir;
  int calls = 0;
  {
    os::File out;
    ASSERT_TRUE(out.Open(dir.Path("a"), "wb"));
    ASSERT_EQ(platform::AssocSave(&out, &array, &calls), 0);
  }
  // The data of the only item ends the file, so the last byte is 0x0F inverted.
  EXPECT_EQ(static_cast<uint8_t>(dir.Read("a").back()), 0xF0);
  os::File in;
  ASSERT_TRUE(in.Open(dir.Path("a"), "rb"));
  ASSERT_EQ(platform::AssocLoad(&in, &array, &calls), 0);
  EXPECT_EQ(*static_cast<uint8_t*>(array.items[0].data), 0x0F);
  // One call came from saving the single item and one from loading it.
  EXPECT_EQ(calls, 2);

  array.callbacks.readStream = RefuseData;
  // The first load has used up the stream, so it is rewound; otherwise the load could fail for
  // lack of input instead of through the callback.
  ASSERT_EQ(in.Seek(0, os::SeekFrom::Start), 0);
  EXPECT_EQ(platform::AssocLoad(&in, &array, nullptr), -1);
  platform::AssocFree(&array);
}

}  // namespace
