// The binary object form: exact bytes, shared and cyclic object graphs, and malformed input.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/file_object.h"
#include "core/smart_file_reader.h"
#include "core/smart_file_writer.h"
#include "tests/core/temp_file.h"

namespace {

using core::FileObject;
using core::SmartFileReader;
using core::SmartFileWriter;
using core::SmartPointer;
using Bytes = std::vector<uint8_t>;

// A saveable test object: a value and two references.
class Pair : public FileObject {
 public:
  // Constructor and destructor move the shared counter by one each, so after a test it tells how
  // many objects are still held somewhere.
  explicit Pair(int value_ = 0) : value(value_) { ++live; }
  ~Pair() override { --live; }
  int16_t GetTypeIndex() const override { return typeIndex; }
  void FileSave(SmartFileWriter& writer) override {
    // The values go out without names or tags, so FileLoad has to read them in this same order:
    // value, left, right.
    writer.WriteInt(value);
    // The first mention of an object puts its whole data here, by a nested call of its own
    // FileSave; a later mention is just its number.
    writer.WriteObject(As(left));
    writer.WriteObject(As(right));
  }
  void FileLoad(SmartFileReader& reader) override {
    reader.ReadInt(&value);
    left = reader.ReadObject();
    right = reader.ReadObject();
  }
  // The cast is unchecked, so the pointer must hold a Pair or nothing. A null pointer stays null,
  // which lets tests compare the result with nullptr.
  static Pair* As(const SmartPointer& p) { return static_cast<Pair*>(p.Get()); }

  // Filled through the address handed to the registration below, so tests read it at run time when
  // they build expected bytes.
  static inline int16_t typeIndex = 0;
  static inline int live = 0;
  int32_t value;
  SmartPointer left;
  SmartPointer right;
};

// An object whose class stands at type index 5; it writes one byte of its own.
class Fifth : public FileObject {
 public:
  // A fixed number lets the expected bytes be spelled out. The class is not registered here, and
  // the tests write it without reading it back.
  int16_t GetTypeIndex() const override { return 5; }
  void FileSave(SmartFileWriter& writer) override { writer.WriteByte(0xAB); }
  void FileLoad(SmartFileReader&) override {}
};

// Runs during static initialisation, before main starts any test. The constant 0 in typeIndex is
// set earlier still, so it cannot overwrite the index stored here.
const core::QORRegisterClass pairRegistration("Pair", &Pair::typeIndex, [] () -> FileObject* { return new Pair; });

class SmartFileTest : public testing::Test {
 protected:
  void SetUp() override {
    // Starting from zero keeps a leak in one test from failing the ones after it.
    Pair::live = 0;
  }
  void TearDown() override {
    // By now the locals of the test body are gone, so a surviving object means a lost reference or
    // a cycle that was not broken.
    EXPECT_EQ(Pair::live, 0) << "objects leaked";
  }

  // Binary mode prevents line-end translation, and the stream buffer iterator does not skip white
  // space, so the result holds the exact bytes. A file that cannot be opened gives an empty
  // vector.
  Bytes FileBytes() const {
    std::ifstream in(path_.path(), std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }

  core_test::TempFile path_{"smart-file"};
};

TEST_F(SmartFileTest, Values_AreWrittenLittleEndianWithoutTags) {
  SmartFileWriter writer;
  ASSERT_TRUE(writer.Open(path_.c_str()));
  // Just the low byte is kept: 0x1FF is stored as 0xFF.
  writer.WriteByte(0x1FF);
  // -2 is 0xFFFE in 16 bits, so the file gets 0xFE and then 0xFF.
  writer.WriteShort(-2);
  writer.WriteInt(0x12345678);
  writer.WriteBytes("xy", 2);
  // A null reference is the 16-bit word 0, with no type or data after it.
  writer.WriteObject(nullptr);
  ASSERT_TRUE(writer.Close());
  EXPECT_EQ(FileBytes(), (Bytes{0xFF, 0xFE, 0xFF, 0x78, 0x56, 0x34, 0x12, 'x', 'y', 0x00, 0x00}));

  SmartFileReader reader;
  ASSERT_TRUE(reader.Open(path_.c_str()));
  uint8_t b = 0;
  int16_t s = 0;
  int32_t i = 0;
  char text[2];
  EXPECT_EQ(reader.ReadByte(&b), 1);
  EXPECT_EQ(reader.ReadShort(&s), 1);
  EXPECT_EQ(reader.ReadInt(&i), 1);
  EXPECT_EQ(reader.ReadBytes(text, 2), 1);
  EXPECT_EQ(reader.ReadObject(), nullptr);
  EXPECT_FALSE(reader.Failed());
  EXPECT_EQ(b, 0xFF);
  EXPECT_EQ(s, -2);
  EXPECT_EQ(i, 0x12345678);
  // The reads above used up all 1 + 2 + 4 + 2 + 2 = 11 bytes, so this one meets the end of the
  // file, answers 0 and sets the failure flag.
  EXPECT_EQ(reader.ReadByte(&b), 0);
  EXPECT_TRUE(reader.Failed());
}

TEST_F(SmartFileTest, FirstObject_IsItsIndexTypeAndData) {
  SmartPointer object = new Fifth;
  SmartFileWriter writer;
  ASSERT_TRUE(writer.Open(path_.c_str()));
  writer.WriteObject(static_cast<FileObject*>(object.Get()));
  // The object already has number 1, so the second mention adds just the word 1, the last two
  // bytes expected below.
  writer.WriteObject(static_cast<FileObject*>(object.Get()));
  EXPECT_EQ(static_cast<FileObject*>(object.Get())->saveIndex, 1);
  ASSERT_TRUE(writer.Close());
  // The number lives in the object itself. Close has to reset it, or the next file would take the
  // object for one already written.
  EXPECT_EQ(static_cast<FileObject*>(object.Get())->saveIndex, 0);
  EXPECT_EQ(FileBytes(), (Bytes{0x01, 0x00, 0x05, 0x00, 0xAB, 0x01, 0x00}));
}

TEST_F(SmartFileTest, SharedAndCyclicGraph_RoundTripsToTheSameShape) {
  {
    SmartPointer a = new Pair(1);
    SmartPointer b = new Pair(2);
    SmartPointer shared = new Pair(3);
    Pair::As(a)->left = b;
    Pair::As(b)->left = a;  // a cycle
    Pair::As(a)->right = shared;
    Pair::As(b)->right = shared;
    SmartFileWriter writer;
    ASSERT_TRUE(writer.Open(path_.c_str()));
    // Writing goes depth first, and an object has its number before its fields are written. That
    // is how b.left, written inside a, can already refer back to 1 instead of recursing forever.
    writer.WriteObject(Pair::As(a));
    writer.WriteObject(Pair::As(shared));
    ASSERT_TRUE(writer.Close());
    // a and b hold each other, so their counts would never reach zero. Clearing one link is
    // enough: b goes with its local pointer and then releases a.
    Pair::As(a)->left = nullptr;  // break the cycle
  }
  // a: new 1, value 1, left b: new 2, value 2, left a: back 1, right shared: new 3 ... then back 3.
  const uint8_t t = static_cast<uint8_t>(Pair::typeIndex);
  // The type index is compared as one byte followed by 0, so this holds while the index of Pair
  // stays below 256.
  EXPECT_EQ(FileBytes(), (Bytes{1, 0, t, 0, 1, 0, 0, 0,  // a
                                2, 0, t, 0, 2, 0, 0, 0,  // b
                                1, 0,                    // b.left = a
                                3, 0, t, 0, 3, 0, 0, 0,  // b.right = shared
                                0, 0, 0, 0,              // shared.left, shared.right
                                3, 0,                    // a.right = shared
                                3, 0}));                 // shared again

  SmartFileReader reader;
  ASSERT_TRUE(reader.Open(path_.c_str()));
  // Loading a also loads b and shared inside it. The reader must know a before a's own data is
  // complete, since b.left names it by number.
  SmartPointer a = reader.ReadObject();
  SmartPointer shared = reader.ReadObject();
  EXPECT_FALSE(reader.Failed());
  // The checks below run with the reader closed, so the objects must stay alive through the two
  // local pointers and the graph's own links.
  reader.Close();
  ASSERT_TRUE(a != 0);
  Pair* b = Pair::As(Pair::As(a)->left);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(Pair::As(a)->value, 1);
  EXPECT_EQ(b->value, 2);
  // Addresses are compared, not values: a duplicate of a would carry the same value and still be
  // wrong.
  EXPECT_EQ(Pair::As(b->left), Pair::As(a));
  EXPECT_EQ(Pair::As(b->right), Pair::As(shared));
  EXPECT_EQ(Pair::As(Pair::As(a)->right), Pair::As(shared));
  EXPECT_EQ(Pair::As(shared)->value, 3);
  // The file holds six non-null references, yet one object per number: three in all.
  EXPECT_EQ(Pair::live, 3);
  // Undoes the cycle in the loaded graph, as above for the written one, so that TearDown finds no
  // object left.
  b->left = nullptr;
}

TEST_F(SmartFileTest, SecondFileAfterClose_NumbersFromOneAgain) {
  SmartPointer object = new Pair(7);
  SmartFileWriter writer;
  for (int file = 0; file < 2; ++file) {
    ASSERT_TRUE(writer.Open(path_.c_str()));
    // The null comes first to show that it takes two bytes but uses up no number: the object after
    // it, at bytes 2 and 3, must still be 1.
    writer.WriteObject(nullptr);
    writer.WriteObject(Pair::As(object));
    ASSERT_TRUE(writer.Close());
    Bytes bytes = FileBytes();
    // Stops the test before the indexing below could run past a file that came out too short.
    ASSERT_GE(bytes.size(), 4u);
    EXPECT_EQ(bytes[2], 1) << "file " << file;
    EXPECT_EQ(bytes[3], 0) << "file " << file;
  }
}

TEST_F(SmartFileTest, MalformedReference_GivesNullAndFailure) {
  const uint8_t t = static_cast<uint8_t>(Pair::typeIndex);
  // One more than the count is outside the registry whether its indexes start at 0 or at 1.
  const uint8_t beyond = static_cast<uint8_t>(core::ClassRegistry().count + 1);
  struct Case {
    const char* what;
    Bytes bytes;
  };
  // A new object is its number, its type index and its data, and the first new number must be 1.
  // So {2, 0, ...} is neither the next new object nor a known one, and in the last case the value
  // 5 loads but left then names object 9.
  const std::vector<Case> cases = {
      {"type index 0", {1, 0, 0, 0}},
      {"type index beyond the registry", {1, 0, beyond, 0}},
      {"type index far beyond", {1, 0, 0xFF, 0xFF}},
      {"reference to an object not read", {2, 0, t, 0}},
      {"back reference in an empty file", {0xFF, 0xFF}},
      {"truncated after the reference word", {1, 0}},
      {"half a reference word", {1}},
      {"empty", {}},
      {"truncated inside the data", {1, 0, t, 0, 5, 0}},
      {"bad reference inside the data", {1, 0, t, 0, 5, 0, 0, 0, 9, 0}},
  };
  for (const Case& c : cases) {
    SmartFileReader reader;
    // Each case needs its own reader, because a failure stays set.
    reader.OpenMemory(c.bytes.data(), c.bytes.size());
    // Null is expected even where the object had been created and partly loaded; TearDown then
    // checks that the half-read Pair was freed.
    EXPECT_EQ(reader.ReadObject(), nullptr) << c.what;
    EXPECT_TRUE(reader.Failed()) << c.what;
    // The failure is sticky: nothing more is read.
    EXPECT_EQ(reader.ReadObject(), nullptr) << c.what;
  }
}

TEST_F(SmartFileTest, NestingBeyondTheBound_IsRefusedBeforeTheStackRunsOut) {
  // Takes both sides of the limit: the deepest chain allowed and one level more.
  for (int depth : {SmartFileReader::kMaxDepth, SmartFileReader::kMaxDepth + 1}) {
    // A complete chain: each object's left reference opens the next new object.
    Bytes bytes;
    for (int i = 1; i <= depth; ++i) {
      // Eight bytes per object: number, type index and a value of 0. The next object's number then
      // stands exactly where this one's left reference is read.
      bytes.insert(bytes.end(), {static_cast<uint8_t>(i), static_cast<uint8_t>(i >> 8),
                                 static_cast<uint8_t>(Pair::typeIndex), 0, 0, 0, 0, 0});
    }
    // One word for the innermost left and one for the right of each object makes depth + 1 words
    // of two bytes. A depth of 3 needs 4 words, 8 bytes.
    bytes.insert(bytes.end(), 2 * (depth + 1), 0);  // the innermost left, then every right
    SmartFileReader reader;
    reader.OpenMemory(bytes.data(), bytes.size());
    SmartPointer outer = reader.ReadObject();
    // The data is well formed at both depths, so a failure can come from nothing but the depth
    // limit.
    EXPECT_EQ(reader.Failed(), depth > SmartFileReader::kMaxDepth) << depth;
    EXPECT_EQ(outer != 0, depth <= SmartFileReader::kMaxDepth) << depth;
  }
}

TEST_F(SmartFileTest, WriterFull_RefusesFurtherObjects) {
  SmartFileWriter writer;
  ASSERT_TRUE(writer.Open(path_.c_str()));
  std::vector<SmartPointer> objects;
  for (int i = 0; i < SmartFileWriter::kMaxObjects; ++i) {
    objects.push_back(new Pair(i));
    // Registers the objects directly, which fills the writer's table without going through
    // WriteObject.
    ASSERT_TRUE(writer.AddObject(Pair::As(objects.back())));
  }
  // A table that is exactly full is not yet a failure; the next new object is.
  EXPECT_FALSE(writer.Failed());
  SmartPointer extra = new Pair;
  writer.WriteObject(Pair::As(extra));
  EXPECT_TRUE(writer.Failed());
  // The refused object must not keep a number, or it would look as if it had been written.
  EXPECT_EQ(Pair::As(extra)->saveIndex, 0);
  // Close reports the earlier failure but still resets the numbers of the objects that had been
  // accepted.
  EXPECT_FALSE(writer.Close());
  EXPECT_EQ(Pair::As(objects.back())->saveIndex, 0);
}

TEST_F(SmartFileTest, ReplacingWriter_PutsTheSameBytesInPlaceOnlyWhenAllWentWell) {
  {
    // The inner scope closes this stream, so the old content is on disk before the writer starts.
    std::ofstream old(path_.path(), std::ios::binary);
    old << "old save";
  }
  SmartPointer object = new Fifth;
  SmartFileWriter writer;
  writer.OpenReplacing(path_.path());
  writer.WriteShort(130);
  writer.WriteObject(static_cast<FileObject*>(object.Get()));
  EXPECT_EQ(FileBytes(), (Bytes{'o', 'l', 'd', ' ', 's', 'a', 'v', 'e'}));  // nothing until Close
  ASSERT_TRUE(writer.Close());
  EXPECT_EQ(FileBytes(), (Bytes{130, 0, 0x01, 0x00, 0x05, 0x00, 0xAB}));
  EXPECT_EQ(static_cast<FileObject*>(object.Get())->saveIndex, 0);

  // A write that failed leaves the file as it was.
  writer.OpenReplacing(path_.path());
  writer.WriteShort(7);
  std::vector<SmartPointer> objects;
  for (int i = 0; i < SmartFileWriter::kMaxObjects; ++i) {
    objects.push_back(new Pair(i));
    writer.AddObject(Pair::As(objects.back()));
  }
  SmartPointer extra = new Pair;
  // One object beyond the limit sets the failure that makes the following Close refuse to replace
  // the file.
  writer.WriteObject(Pair::As(extra));
  EXPECT_FALSE(writer.Close());
  EXPECT_EQ(FileBytes(), (Bytes{130, 0, 0x01, 0x00, 0x05, 0x00, 0xAB}));

  // So does a file that cannot be put in place.
  writer.OpenReplacing(path_.path() + "-missing-folder/save1.dta");
  writer.WriteShort(7);
  // The folder does not exist, so the file cannot be created there, and Close is where the caller
  // learns of it.
  EXPECT_FALSE(writer.Close());
}

}  // namespace
