// The text-structure reader: lazy lookup, nested structures, reference blocks, error reports.
#include "core/text_structure.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/enum_tables.h"
#include "core/file_object.h"
#include "core/text_report.h"
#include "tests/core/knot.h"
#include "tests/core/text_reports.h"

namespace {

using core::RefString;
using core::SmartPointer;
using core::TextFileReader;
using core::TextItem;
using core::TextStructure;
using core_test::RecordedTextReports;

TextStructure* AsStructure(const SmartPointer& p) { return static_cast<TextStructure*>(p.Get()); }
TextItem* AsItem(const SmartPointer& p) { return static_cast<TextItem*>(p.Get()); }

class TextStructureTest : public testing::Test {
 protected:
  // Holds the root in root_, which keeps the returned reference good until the next Parse. The
  // lookups in the tests then drive the reading.
  TextStructure& Parse(const std::string& text) {
    reader_.OpenMemory(text.data(), text.size());
    root_ = reader_.GetRoot();
    return *AsStructure(root_);
  }

  // Declared first, so the recording handlers are in place before the reader exists and are put
  // back only after root_ and reader_ are gone.
  RecordedTextReports reports_;
  TextFileReader reader_;
  SmartPointer root_;
};

// A lookup takes its item out, so a repeated key yields its values in text order. Looking for b
// passes the first a and keeps it; the lookups of a then give the kept 1, the 3 read from the
// text, and null.
TEST_F(TextStructureTest, Lookup_IsLazyKeepsPassedItemsAndMatchesAnyCase) {
  TextStructure& root = Parse("a = 1 b = 2 a = 3\nc = 4");
  EXPECT_EQ(root.GetIntValue("b"), 2);
  EXPECT_EQ(reader_.line, 1) << "nothing past b was read";
  EXPECT_EQ(root.kept.count, 1);
  EXPECT_EQ(root.GetIntValue("A"), 1);
  EXPECT_EQ(reader_.line, 1);
  EXPECT_EQ(root.GetIntValue("a"), 3);
  // With both a items taken, this search runs to the end of the text. It passes c = 4 and keeps
  // it, which is why the next lookup still succeeds.
  EXPECT_TRUE(root.FindItem("a") == 0);
  EXPECT_EQ(root.GetIntValue("C"), 4);
  EXPECT_TRUE(reports_.fatals.empty());
}

TEST_F(TextStructureTest, Values_OfEveryKindAndTheirAccessors) {
  TextStructure& root = Parse(
      "// a comment\n"
      "count = -42 big = 99999999999 small = -99999999999 wide = 70000\n"
      "name = \"Clan A\" // trailing comment\n"
      "flag = True off = no word = Alpha_2\n"
      "inner { x = 5 }\n");
  int16_t wide = 0;
  EXPECT_TRUE(root.GetShort("wide", &wide));
  // GetShort narrows without clamping: 70000 - 65536 = 4464.
  EXPECT_EQ(wide, static_cast<int16_t>(70000));
  int32_t count = 0;
  EXPECT_TRUE(root.GetInt("count", &count));
  EXPECT_EQ(count, -42);
  EXPECT_FALSE(root.GetInt("missing", &count));
  EXPECT_EQ(count, -42);
  // Numbers beyond 32 bits are held at the int32_t limits. The lower one is written as a
  // subtraction because 2147483648 itself does not fit an int.
  EXPECT_EQ(root.GetIntValue("big"), 2147483647);
  EXPECT_EQ(root.GetIntValue("small"), -2147483647 - 1);
  EXPECT_STREQ(root.GetString("name").Text(), "Clan A");
  EXPECT_TRUE(root.GetBool("flag"));
  EXPECT_FALSE(root.GetBool("off"));
  EXPECT_FALSE(root.GetBool("missing"));
  EXPECT_EQ(root.GetEnum("word", core::UnitTypeEnums()), 0);
  SmartPointer inner = root.GetStructure("inner");
  ASSERT_TRUE(inner != 0);
  EXPECT_EQ(AsStructure(inner)->GetIntValue("x"), 5);
  EXPECT_TRUE(root.GetStructure("missing") == 0);
  EXPECT_TRUE(root.GetPointer("missing") == 0);
  EXPECT_TRUE(reports_.fatals.empty());
  EXPECT_TRUE(reports_.warnings.empty());
}

// Keys match in any case but enum names do not: tank misses the entry Tank and gets 0, the answer
// for an unknown word. The entries are added out of alphabetical order, and both must still be
// found.
TEST_F(TextStructureTest, GetEnum_LooksTheWordUpByExactName) {
  core::EnumsSortedByName table(1);
  table.Add("Tank", 7);
  table.Add("Scout", 3);
  TextStructure& root = Parse("a = Tank b = tank c = Scout");
  EXPECT_EQ(root.GetEnum("a", table), 7);
  EXPECT_EQ(root.GetEnum("b", table), 0);
  EXPECT_EQ(root.GetEnum("c", table), 3);
}

// Looking for after takes the parent past the closing brace of outer, so the unread rest of outer
// has to be read and kept first. The later lookups of deep, v and w are served from those kept
// items.
TEST_F(TextStructureTest, HeldNestedStructure_StaysReadableAfterItsParentMovedOn) {
  TextStructure& root = Parse("outer { deep { v = 1 } w = 2 } after = 3");
  SmartPointer outer = root.GetStructure("outer");
  EXPECT_EQ(root.GetIntValue("after"), 3);
  EXPECT_TRUE(AsStructure(outer)->finished);
  SmartPointer deep = AsStructure(outer)->GetStructure("deep");
  ASSERT_TRUE(deep != 0);
  EXPECT_EQ(AsStructure(deep)->GetIntValue("v"), 1);
  EXPECT_EQ(AsStructure(outer)->GetIntValue("w"), 2);
  EXPECT_TRUE(reports_.warnings.empty());
}

TEST_F(TextStructureTest, CrLfFile_ParsesExactlyLikeLfFile) {
  const std::string lf = "unit\n{\n  name = \"Scout\"\n  x = 5 // note\n}\nend = 1\n";
  std::string crlf;
  for (char c : lf) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  for (const std::string& text : {lf, crlf}) {
    TextFileReader reader;
    reader.OpenMemory(text.data(), text.size());
    SmartPointer root = reader.GetRoot();
    SmartPointer unit = AsStructure(root)->GetStructure("unit");
    ASSERT_TRUE(unit != 0);
    EXPECT_STREQ(AsStructure(unit)->GetString("name").Text(), "Scout");
    EXPECT_EQ(AsStructure(unit)->GetIntValue("x"), 5);
    EXPECT_EQ(AsStructure(root)->GetIntValue("end"), 1);
    EXPECT_EQ(AsItem(unit)->line, 2);
  }
  EXPECT_TRUE(reports_.fatals.empty());
  EXPECT_TRUE(reports_.warnings.empty());
}

// The report quotes the line, gives the message, then repeats the line with its first column - 1
// characters starred: column 5 turns abc = ? into ****= ?. A column past the end stars only what
// is there, so column 9 on ab gives two stars.
TEST_F(TextStructureTest, ErrorReport_MarksTheColumnWithStars) {
  EXPECT_EQ(core::FormatTextError("Expecting a number or string", RefString("abc = ?\n"), 3, 5),
            "Error in line 3, column 5:\nabc = ?\nExpecting a number or string\n****= ?\n");
  EXPECT_EQ(core::FormatTextError("m", RefString("ab"), 1, 9), "Error in line 1, column 9:\nab\nm\n**");
}

TEST_F(TextStructureTest, FatalErrors_ReportTheExactTextAndStopTheReader) {
  struct Case {
    const char* text;
    const char* key;
    const char* report;
  };
  // Looking for z forces the reader over the bad item before it. Syntax errors point at the
  // character that could not be used, such as the ? in column 7; a bad index or type points just
  // past its value. When the text runs out, the position is column 0 of a further, empty line.
  const std::vector<Case> cases = {
      {"a = 1\nabc = ?\nz = 1", "z",
       "Error in line 2, column 7:\nabc = ?\nExpecting a number or string\n******?\n"},
      {"a = -\n", "z", "Error in line 1, column 6:\na = -\nExpecting a number or string\n*****\n"},
      {"a = +5", "z", "Error in line 1, column 5:\na = +5\nExpecting a number or string\n****+5"},
      {"a = 1, b = 2", "z", "Error in line 1, column 6:\na = 1, b = 2\nExpected a letter\n*****, b = 2"},
      {"a : 1", "z", "Error in line 1, column 3:\na : 1\nExpecting {, =, or <\n**: 1"},
      {"p < index = 4 >", "p", "Error in line 1, column 14:\np < index = 4 >\nIndex refers to unknown object\n************* >"},
      {"p < index = 1 type = \"NoSuchClass\" >", "p",
       "Error in line 1, column 35:\np < index = 1 type = \"NoSuchClass\" >\nUnknown type\n"
       "********************************** >"},
      {"p < index = 1 type = \"Knot\" >", "p",
       "Error in line 2, column 0:\n\nNo Object structure.\n"},
  };
  for (const Case& c : cases) {
    // Clears the shared lists and takes over the handlers for this case alone; its destructor
    // hands them back to the fixture's recorder.
    RecordedTextReports reports;
    TextFileReader reader;
    reader.OpenMemory(c.text, std::string(c.text).size());
    SmartPointer root = reader.GetRoot();
    EXPECT_TRUE(AsStructure(root)->FindItem(c.key) == 0) << c.text;
    ASSERT_EQ(reports.fatals.size(), 1u) << c.text;
    EXPECT_EQ(reports.fatals[0], c.report);
    EXPECT_TRUE(reader.Failed());
    // The reader is stopped: nothing more is read or reported.
    EXPECT_TRUE(AsStructure(root)->FindItem("z") == 0);
    EXPECT_EQ(reports.fatals.size(), 1u);
    EXPECT_TRUE(reports.warnings.empty()) << c.text;
  }
}

// The ? stands in column 40004 (3 + 40000 + 1), but the reported column stops at 32767, the
// largest int16_t.
TEST_F(TextStructureTest, ErrorOnAVeryLongLine_ReportsTheColumnClampedTo32767) {
  std::string text = "a =" + std::string(40000, ' ') + "?";
  Parse(text).FindItem("a");
  ASSERT_EQ(reports_.fatals.size(), 1u);
  EXPECT_EQ(reports_.fatals[0].substr(0, reports_.fatals[0].find('\n')), "Error in line 1, column 32767:");
}

// These texts read without error; the report comes from the accessor when it finds another kind of
// item. The position is column 4, just after the equals sign, so three stars cover "k =" and the
// rest of the line stays.
TEST_F(TextStructureTest, WrongKindOfItem_IsFatalAtTheItemsPosition) {
  struct Case {
    const char* text;
    void (*ask)(TextStructure&);
    const char* message;
  };
  const std::vector<Case> cases = {
      {"k = \"s\"", [](TextStructure& s) { s.GetIntValue("k"); }, "Expecting a number"},
      {"k = 1", [](TextStructure& s) { s.GetString("k"); }, "Expecting a string"},
      {"k = 1", [](TextStructure& s) { s.GetBool("k"); }, "Expecting a word"},
      {"k = 1", [](TextStructure& s) { s.GetPointer("k"); }, "Expecting a pointer"},
      {"k = 1", [](TextStructure& s) { s.GetStructure("k"); }, "Expecting a {"},
  };
  for (const Case& c : cases) {
    RecordedTextReports reports;
    TextStructure& root = Parse(c.text);
    c.ask(root);
    ASSERT_EQ(reports.fatals.size(), 1u) << c.message;
    std::string expected = std::string("Error in line 1, column 4:\n") + c.text + "\n" + c.message + "\n***" +
                           std::string(c.text).substr(3);
    EXPECT_EQ(reports.fatals[0], expected);
  }
}

TEST_F(TextStructureTest, Warnings_AreReportedAndReadingGoesOn) {
  TextStructure& root = Parse("s = \"broken\nt = 2\nblock { x = 1 \n");
  EXPECT_STREQ(root.GetString("s").Text(), "broken");
  EXPECT_EQ(root.GetIntValue("t"), 2);
  SmartPointer block = root.GetStructure("block");
  EXPECT_EQ(AsStructure(block)->GetIntValue("x"), 1);
  // Searching for a key that is not there reads the block to the end of the text, where the
  // missing brace is noticed.
  EXPECT_TRUE(AsStructure(block)->FindItem("y") == 0);
  ASSERT_EQ(reports_.warnings.size(), 2u);
  EXPECT_EQ(reports_.warnings[0],
            "Error in line 1, column 12:\ns = \"broken\nExpecting an end quote ('\"')\n***********\n");
  EXPECT_EQ(reports_.warnings[1].substr(reports_.warnings[1].find('\n') + 1), "\nExpecting an '}'\n");
  EXPECT_TRUE(reports_.fatals.empty());
}

// A closing brace with no matching opening ends the root structure as the end of the text would,
// so b = 2 after it is not found.
TEST_F(TextStructureTest, TopLevelClosing_EndsTheFileQuietly) {
  TextStructure& root = Parse("a = 1 } b = 2");
  EXPECT_EQ(root.GetIntValue("a"), 1);
  EXPECT_TRUE(root.FindItem("b") == 0);
  EXPECT_TRUE(reports_.warnings.empty());
  EXPECT_TRUE(reports_.fatals.empty());
}

TEST_F(TextStructureTest, DeepNesting_FailsWithAReportInsteadOfExhaustingTheStack) {
  struct Case {
    const char* open;
    const char* close;
  };
  for (const Case& c : std::vector<Case>{{"s { ", "} "}, {"p < object { ", "} > "}}) {
    for (int depth : {TextFileReader::kMaxLevel / 2, TextFileReader::kMaxLevel + 1}) {
      std::string text;
      for (int i = 0; i < depth; ++i) text += c.open;
      for (int i = 0; i < depth; ++i) text += c.close;
      text += "end = 1";
      RecordedTextReports reports;
      TextFileReader reader;
      reader.OpenMemory(text.data(), text.size());
      SmartPointer root = reader.GetRoot();
      int32_t end = AsStructure(root)->GetIntValue("end");
      // A plain structure takes one level and a reference block with its object takes two, so the
      // block form reaches the limit at half the depth.
      bool tooDeep = depth > TextFileReader::kMaxLevel / 2 * (c.open[0] == 'p' ? 1 : 2);
      EXPECT_EQ(end, tooDeep ? 0 : 1) << c.open << depth;
      EXPECT_EQ(reports.fatals.size(), tooDeep ? 1u : 0u) << c.open << depth;
    }
  }
}

}  // namespace
