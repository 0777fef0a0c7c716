// The text-structure writer: its exact output, reference blocks, and reading its files back.
#include "core/text_file_writer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "core/enum_tables.h"
#include "core/text_structure.h"
#include "tests/core/knot.h"
#include "tests/core/temp_file.h"
#include "tests/core/text_reports.h"

namespace {

using core::SmartPointer;
using core::TextFileReader;
using core::TextFileWriter;
using core::TextStructure;
using core_test::Knot;
using core_test::RecordedTextReports;

class TextFileWriterTest : public testing::Test {
 protected:
  void SetUp() override {
    Knot::live = 0;
    ASSERT_TRUE(writer_.Open(path_.c_str()));
  }
  void TearDown() override {
    // Also closes the writer when a test stopped early. After Written it is a second Close, so the
    // result is not checked.
    writer_.Close();
    EXPECT_EQ(Knot::live, 0) << "objects leaked";
  }

  // Closes the writer first so that all output has reached the file. A test therefore calls it
  // after its last write.
  std::string Written() {
    EXPECT_TRUE(writer_.Close());
    std::ifstream in(path_.path(), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }

  // Declared first, so it exists before the writer and outlives it. The writer in turn goes before
  // path_, whose destructor removes the file.
  RecordedTextReports reports_;
  core_test::TempFile path_{"text-writer"};
  TextFileWriter writer_;
};

TEST_F(TextFileWriterTest, Structure_IsWrittenOneItemALineIndentedByTwo) {
  writer_.BeginStructure("unit");
  writer_.WriteInteger("x", 5);
  writer_.EndStructure();
  EXPECT_EQ(Written(), "unit\n{\n  x = 5\n}\n");
}

TEST_F(TextFileWriterTest, Items_OfEveryKind) {
  core::EnumsSortedByName table(1);
  table.Add("Tank", 7);
  // An entry whose name is empty: writing the value 8 below gives UNKNOWN, although the table
  // contains it.
  table.Add("", 8);
  writer_.BeginStructure("a");
  writer_.WriteBool("on", true);
  writer_.WriteBool("off", false);
  // The smallest int is spelled as a subtraction because 2147483648 does not fit an int.
  writer_.WriteInteger("low", -2147483647 - 1);
  writer_.WriteEnum("known", table, 7);
  writer_.WriteEnum("unnamed", table, 8);
  writer_.WriteEnum("order", core::OrderEnums(), 3);
  writer_.WriteString("none", nullptr);
  // A null pointer still gets a block, with index 0 and neither type nor object.
  writer_.WritePointer("nothing", nullptr);
  writer_.EndStructure();
  EXPECT_EQ(Written(),
            "a\n{\n  on = true\n  off = false\n  low = -2147483648\n  known = Tank\n  unnamed = UNKNOWN\n"
            "  order = UNKNOWN\n  none = \"\"\n  nothing\n  <\n    index = 0\n  >\n}\n");
}

TEST_F(TextFileWriterTest, StringWithQuoteOrLineEnd_IsWrittenSoItReadsBackWhole) {
  // The double quotes become single ones, and the carriage return and line feed one space each,
  // hence two spaces before bye. The text stays on one line but is not restored to the original
  // when read.
  writer_.WriteString("s", "say \"hi\"\r\nbye");
  writer_.WriteInteger("after", 1);
  EXPECT_EQ(Written(), "s = \"say 'hi'  bye\"\nafter = 1\n");
  TextFileReader reader;
  ASSERT_TRUE(reader.Open(path_.c_str()));
  SmartPointer root = reader.GetRoot();
  EXPECT_STREQ(static_cast<TextStructure*>(root.Get())->GetString("s").Text(), "say 'hi'  bye");
  // Finding the next item shows that the reader ended the string at the right quote.
  EXPECT_EQ(static_cast<TextStructure*>(root.Get())->GetIntValue("after"), 1);
  EXPECT_TRUE(reports_.warnings.empty());
}

TEST_F(TextFileWriterTest, SameObjectTwice_IsAFullBlockThenItsIndexAlone) {
  SmartPointer knot = new Knot(4, "k");
  writer_.WritePointer("first", Knot::As(knot));
  writer_.WritePointer("second", Knot::As(knot));
  EXPECT_EQ(Written(),
            "first\n<\n  index = 1\n  type = \"Knot\"\n  object\n  {\n    value = 4\n    label = \"k\"\n"
            "    other\n    <\n      index = 0\n    >\n  }\n>\n"
            "second\n<\n  index = 1\n>\n");
  // Written has closed the writer, and that resets the number the object carried while the file
  // was open.
  EXPECT_EQ(Knot::As(knot)->saveIndex, 0);
}

TEST_F(TextFileWriterTest, PointerCycle_RoundTripsThroughTheReader) {
  {
    SmartPointer a = new Knot(1, "first");
    SmartPointer b = new Knot(2, "second");
    Knot::As(a)->other = b;
    Knot::As(b)->other = a;
    writer_.BeginStructure("graph");
    writer_.WritePointer("a", Knot::As(a));
    // By now b has been written in full as a's other, so this gives a block with its index alone.
    writer_.WritePointer("b", Knot::As(b));
    writer_.EndStructure();
    ASSERT_TRUE(writer_.Close());
    // The two objects hold each other; without this they would outlive the scope and spoil the
    // check that none is alive before reading.
    Knot::As(a)->other = nullptr;
  }
  ASSERT_EQ(Knot::live, 0);
  TextFileReader reader;
  ASSERT_TRUE(reader.Open(path_.c_str()));
  SmartPointer root = reader.GetRoot();
  SmartPointer graph = static_cast<TextStructure*>(root.Get())->GetStructure("graph");
  ASSERT_TRUE(graph != 0);
  // Asked in the other order than written: b's block is only an index, so a must be read first.
  SmartPointer a = static_cast<TextStructure*>(graph.Get())->GetPointer("a");
  SmartPointer b = static_cast<TextStructure*>(graph.Get())->GetPointer("b");
  // From here the objects must stand on their own, without the reader.
  reader.Close();
  ASSERT_TRUE(a != 0);
  ASSERT_TRUE(b != 0);
  EXPECT_EQ(Knot::As(a)->value, 1);
  EXPECT_STREQ(Knot::As(a)->label.Text(), "first");
  // Compares addresses, to show that both references led to one object and not to two equal ones.
  EXPECT_EQ(Knot::As(Knot::As(a)->other), Knot::As(b));
  EXPECT_EQ(Knot::As(Knot::As(b)->other), Knot::As(a));
  EXPECT_EQ(Knot::As(b)->value, 2);
  // Four references were read, two from the graph and two between the objects, but just two
  // objects were made.
  EXPECT_EQ(Knot::live, 2);
  EXPECT_TRUE(reports_.fatals.empty());
  EXPECT_TRUE(reports_.warnings.empty());
  // Breaks the loaded cycle so that the local pointers can free both objects before TearDown
  // counts.
  Knot::As(a)->other = nullptr;
}

}  // namespace
