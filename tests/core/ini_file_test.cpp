// Ini texts in memory and on disk: sections and keys are found exactly, values are read and
// rewritten in their own form, and every other byte of the file is kept.
#include "core/ini_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>

#include "tests/core/temp_folder.h"

namespace core {
namespace {

using test_support::ReadFile;
using test_support::TempFolder;
using test_support::WriteFile;

// Loads or opens ini texts, moves through them with FindSection and FindKey, edits values and
// compares the whole text or the file on disk afterwards. The calls share a position in the
// IniFile: FindSection sets the range that FindKey searches, and the value calls work on the key
// found last. Load ties the text to a path, so edits may lengthen it and Save can write it;
// OpenText gives a text that has no path and cannot grow. WithLineEnds turns a sample into its CR
// LF form, so one test covers both line ends.
std::string WithLineEnds(std::string text, std::string_view lineEnd) {
  // The search goes on behind the inserted line end. With CR LF it would otherwise find the LF it
  // has just put in and never finish.
  for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + lineEnd.size())) {
    text.replace(at, 1, lineEnd);
  }
  return text;
}

struct NumberCase {
  const char* value;
  bool readable;
  int32_t read;
  int32_t write;
  const char* written;  // the value text after the write
};

TEST(IniFileNumbers, ReadAndRewriteKeepTheValueForm) {
  // A value that begins with 0x is written back as lower-case hex, -1 as 0xffffffff; the others
  // are written as decimal. Hex reading takes at most eight digits, so 0x123456789 gives
  // 0x12345678, while decimal reading clamps to the int32_t limits. A write replaces the value to
  // its end, junk and list elements included, but keeps the blanks before a 0x.
  const NumberCase cases[] = {
      {"0x1F", true, 31, 255, "0xff"},
      {"0x1F", true, 31, -1, "0xffffffff"},
      {"-5", true, -5, -7, "-7"},
      {"+07 junk", true, 7, 7, "7"},
      {"5, 6", true, 5, 9, "9"},
      {"", false, 0, 12, "12"},
      {"  0xAbC", true, 0xABC, 16, "  0x10"},
      {"0x1g", true, 1, 2, "0x2"},
      {"0x", true, 0, 10, "0xa"},
      {"0x123456789", true, 0x12345678, 0, "0x0"},
      {"99999999999", true, std::numeric_limits<int32_t>::max(), -2147483647 - 1, "-2147483648"},
      {"-99999999999", true, std::numeric_limits<int32_t>::min(), 1, "1"},
      {"words", true, 0, 3, "3"},
  };
  TempFolder folder;
  std::string path = folder.Path("numbers.ini");
  for (const NumberCase& c : cases) {
    SCOPED_TRACE(c.value);
    // The line behind the key shows that a longer or shorter value moves the rest of the text and
    // overwrites none of it.
    WriteFile(path, std::string("[S]\r\nkey=") + c.value + "\r\nafter=1\r\n");
    IniFile ini;
    ASSERT_TRUE(ini.Load(path));
    ASSERT_TRUE(ini.FindSection("S"));
    ASSERT_TRUE(ini.FindKey("key"));
    int32_t number = 0;
    EXPECT_EQ(ini.ReadNumber(&number), c.readable);
    if (c.readable) {
      EXPECT_EQ(number, c.read);
    }
    ASSERT_TRUE(ini.WriteNumber(c.write));
    EXPECT_EQ(ini.Text(), std::string("[S]\r\nkey=") + c.written + "\r\nafter=1\r\n");
    EXPECT_TRUE(ini.GetKeyNumber("after", &number) && number == 1);
  }
}

TEST(IniFileNumbers, HexDigitsStopAtTheFirstOtherCharacter) {
  const std::pair<const char*, uint32_t> cases[] = {
      {"ff", 0xff}, {"FF", 0xff}, {"1g2", 1}, {"", 0}, {"z", 0}, {"ffffffff", 0xffffffff},
  };
  for (const auto& [digits, expected] : cases) {
    EXPECT_EQ(ParseHexNumber(digits), expected) << digits;
  }
}

TEST(IniFileLists, ElementsAreReadOneAfterAnother) {
  IniFile ini;
  ASSERT_TRUE(ini.OpenText("[S]\r\nlist=60, 0 ,0\r\nnames= a b ,c,,\r\ncut=abcdef,gh\r\nnone=\r\n"));
  ASSERT_TRUE(ini.FindSection("S"));

  int32_t number = -1;
  ASSERT_TRUE(ini.FindKey("list"));
  EXPECT_TRUE(ini.ReadNumber(&number) && number == 60);
  EXPECT_TRUE(ini.ReadNextNumber(&number) && number == 0);
  // Both later elements are 0, so the variable is reset to prove that the second read stores
  // something.
  number = -1;
  EXPECT_TRUE(ini.ReadNextNumber(&number) && number == 0);
  EXPECT_FALSE(ini.ReadNextNumber(&number));

  char buffer[16];
  ASSERT_TRUE(ini.FindKey("names"));
  // Blanks before an element are skipped and those behind it kept. The two closing commas give two
  // empty elements, which are still read with success.
  for (const char* expected : {"a b ", "c", "", ""}) {
    ASSERT_TRUE(ini.ReadString(buffer, sizeof buffer));
    EXPECT_STREQ(buffer, expected);
  }

  ASSERT_TRUE(ini.FindKey("cut"));
  // A size of 3 leaves two characters and the terminating zero. The cut element is used up whole,
  // so the next read gives "gh", not "cd".
  EXPECT_TRUE(ini.ReadString(buffer, 3));
  EXPECT_STREQ(buffer, "ab");
  EXPECT_TRUE(ini.ReadString(buffer, 3));
  EXPECT_STREQ(buffer, "gh");

  ASSERT_TRUE(ini.FindKey("none"));
  EXPECT_FALSE(ini.ReadNumber(&number));
  EXPECT_TRUE(ini.ReadString(buffer, sizeof buffer));
  EXPECT_STREQ(buffer, "");
}

TEST(IniFileSearch, KeysAreFoundOnlyInTheirOwnSection) {
  for (const char* lineEnd : {"\r\n", "\n"}) {
    SCOPED_TRACE(lineEnd[0] == '\r' ? "CR LF" : "LF");
    IniFile ini;
    ASSERT_TRUE(ini.OpenText(WithLineEnds(
        "[A]\na=1\nshared=2\n[Empty]\n[B]\n; comment\nb = 3\nlast=4", lineEnd)));
    int32_t number = 0;
    char line[32];

    ASSERT_TRUE(ini.FindSection("A"));
    EXPECT_FALSE(ini.FindKey("b"));
    EXPECT_TRUE(ini.GetKeyNumber("shared", &number) && number == 2);
    // The key a stands before shared in the text, so each key search must begin at the start of
    // the section.
    EXPECT_TRUE(ini.GetKeyNumber("a", &number) && number == 1);
    ASSERT_TRUE(ini.ReadLine(line, sizeof line, true));
    EXPECT_STREQ(line, "1") << "no CR kept at the end of a value";

    ASSERT_TRUE(ini.FindSection("Empty"));
    EXPECT_FALSE(ini.FindKey("a"));
    EXPECT_FALSE(ini.FindKey("b"));
    EXPECT_FALSE(ini.ReadLine(line, sizeof line, false));

    ASSERT_TRUE(ini.FindSection("B"));
    EXPECT_TRUE(ini.GetKeyNumber("b", &number) && number == 3);
    EXPECT_TRUE(ini.GetKeyNumber("last", &number) && number == 4) << "last line has no line end";
    // The two lookups above leave the line position alone, so reading starts at the first line of
    // the section, comment included.
    for (const char* expected : {"; comment", "b = 3", "last=4"}) {
      ASSERT_TRUE(ini.ReadLine(line, sizeof line, false));
      EXPECT_STREQ(line, expected);
    }
    EXPECT_FALSE(ini.ReadLine(line, sizeof line, false));

    EXPECT_FALSE(ini.FindSection("C"));
    EXPECT_FALSE(ini.FindSection("Emp"));
  }
}

TEST(IniFileSearch, AKeyIsNotFoundThroughALongerKeyThatBeginsWithIt) {
  IniFile ini;
  // The longer names stand first, so a search that compared only the leading characters would stop
  // at modem_phone_name10 or TANK14.
  ASSERT_TRUE(ini.OpenText(
      "[MODEM]\r\nmodem_phone_name10=Ten\r\nmodem_phone_name1=One\r\nTANK14=14\r\nTANK1=1\r\n"));
  ASSERT_TRUE(ini.FindSection("MODEM"));
  EXPECT_FALSE(ini.FindKey("modem_phone"));

  char line[16];
  ASSERT_TRUE(ini.FindKey("modem_phone_name1"));
  ASSERT_TRUE(ini.ReadLine(line, sizeof line, true));
  EXPECT_STREQ(line, "One");
  ASSERT_TRUE(ini.WriteString("Uno"));
  int32_t number = 0;
  EXPECT_TRUE(ini.GetKeyNumber("TANK1", &number) && number == 1);
  EXPECT_EQ(ini.Text(),
            "[MODEM]\r\nmodem_phone_name10=Ten\r\nmodem_phone_name1=Uno\r\nTANK14=14\r\nTANK1=1\r\n");
}

TEST(IniFileLines, LinesAreReadOneByOneAndCutToTheBuffer) {
  IniFile ini;
  ASSERT_TRUE(ini.OpenText(
      "[Clan A]\r\nName=Red Clan\r\nText=  Long text, with comma\r\n  indented\r\n\r\nafter\r\n"
      "[Clan B]\r\n"));
  char line[32] = "junk";
  EXPECT_FALSE(ini.ReadLine(line, sizeof line, true)) << "no key found yet";
  EXPECT_STREQ(line, "");

  ASSERT_TRUE(ini.FindSection("Clan A"));
  ASSERT_TRUE(ini.ReadLine(line, 8, false));
  EXPECT_STREQ(line, "Name=Re");
  ASSERT_TRUE(ini.ReadLine(line, sizeof line, false));
  EXPECT_STREQ(line, "Text=  Long text, with comma") << "the next line, not the rest of the cut one";
  ASSERT_TRUE(ini.ReadLine(line, sizeof line, false));
  EXPECT_STREQ(line, "indented");
  EXPECT_FALSE(ini.ReadLine(line, sizeof line, false)) << "a blank line ends the lines";

  ASSERT_TRUE(ini.FindKey("Text"));
  ASSERT_TRUE(ini.ReadLine(line, sizeof line, true));
  EXPECT_STREQ(line, "Long text, with comma");
  // Reading the value of Text has moved the line position, so the next line is the one behind that
  // key, not the first of the section.
  ASSERT_TRUE(ini.ReadLine(line, sizeof line, false));
  EXPECT_STREQ(line, "indented");

  ASSERT_TRUE(ini.FindSection("Clan B"));
  EXPECT_FALSE(ini.ReadLine(line, sizeof line, false));
}

TEST(IniFileEdits, ATextWithoutAFileCannotGrow) {
  const std::string original = "[S]\r\nk=5\r\nname=abc\r\n";
  IniFile ini;
  ASSERT_TRUE(ini.OpenText(original));
  ASSERT_TRUE(ini.FindSection("S"));
  ASSERT_TRUE(ini.FindKey("k"));
  // 50 needs two characters where 5 has one. The refused write leaves the text as it was, and 7
  // then fits.
  EXPECT_FALSE(ini.WriteNumber(50));
  EXPECT_EQ(ini.Text(), original);
  EXPECT_TRUE(ini.WriteNumber(7));

  ASSERT_TRUE(ini.FindKey("name"));
  EXPECT_FALSE(ini.WriteString("abcd"));
  EXPECT_TRUE(ini.WriteString("xy"));
  EXPECT_EQ(ini.Text(), "[S]\r\nk=7\r\nname=xy\r\n");
  EXPECT_FALSE(ini.Save()) << "it has nowhere to go";
}

TEST(IniFileEdits, AStringWithALineEndIsRefused) {
  IniFile ini;
  // Twelve characters leave room for both strings below, so their line ends are the only ground
  // for refusing them.
  ASSERT_TRUE(ini.OpenText("[S]\r\nname=abcdefghijkl\r\n"));
  ASSERT_TRUE(ini.FindSection("S"));
  ASSERT_TRUE(ini.FindKey("name"));
  EXPECT_FALSE(ini.WriteString("a\r\n[X]"));
  EXPECT_FALSE(ini.WriteString("a\nb=1"));
  EXPECT_EQ(ini.Text(), "[S]\r\nname=abcdefghijkl\r\n");
}

TEST(IniFileSave, AnEditedFileKeepsEveryOtherByte) {
  TempFolder folder;
  std::string path = folder.Path("edit.ini");
  WriteFile(path, "; settings\r\n[A]\r\nx=0x20 \r\n\r\n# note\r\ny=5,6\r\nodd line\r\n[B]\r\ny=1\r\n");
  {
    IniFile ini;
    ASSERT_TRUE(ini.Load(path));
    ASSERT_TRUE(ini.FindSection("A"));
    ASSERT_TRUE(ini.FindKey("x"));
    // 60 is written as 0x3c because the old value was hex; the blank behind 0x20 belongs to the
    // value and goes with it.
    ASSERT_TRUE(ini.WriteNumber(60));
    ASSERT_TRUE(ini.FindKey("y"));
    ASSERT_TRUE(ini.WriteNumber(-7));
    EXPECT_TRUE(ini.Save());
  }
  EXPECT_EQ(ReadFile(path),
            "; settings\r\n[A]\r\nx=0x3c\r\n\r\n# note\r\ny=-7\r\nodd line\r\n[B]\r\ny=1\r\n");
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

TEST(IniFileSave, AnUnchangedTextIsNotWritten) {
  TempFolder folder;
  std::string path = folder.Path("same.ini");
  WriteFile(path, "[A]\r\nx=1\r\n");
  IniFile ini;
  ASSERT_TRUE(ini.Load(path));
  // With the file gone, a write by Close would show as a new file.
  std::filesystem::remove(path);
  EXPECT_TRUE(ini.Close());
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(IniFileSave, AFailedSaveLeavesTheOldFileWhole) {
  TempFolder folder;
  std::string path = folder.Path("keep.ini");
  const std::string original = "[A]\r\nx=1\r\n";
  WriteFile(path, original);
  IniFile ini;
  ASSERT_TRUE(ini.Load(path));
  ASSERT_TRUE(ini.FindSection("A"));
  ASSERT_TRUE(ini.FindKey("x"));
  ASSERT_TRUE(ini.WriteNumber(2));
  // Save needs the temporary name before it may replace the file, so a directory under that name
  // stops it while the old text is still in place.
  std::filesystem::create_directory(path + ".tmp");  // the temporary file cannot be made
  EXPECT_FALSE(ini.Save());
  EXPECT_EQ(ReadFile(path), original);
  std::filesystem::remove(path + ".tmp");
  EXPECT_TRUE(ini.Close()) << "still changed, so written now";
  EXPECT_EQ(ReadFile(path), "[A]\r\nx=2\r\n");
}

TEST(IniFileLoad, AMissingOrUnreadableFileLoadsNothing) {
  TempFolder folder;
  // A directory exists under the right name, yet cannot be read as a file.
  std::filesystem::create_directory(folder.Path("folder.ini"));
  for (const char* name : {"missing.ini", "folder.ini"}) {
    IniFile ini;
    EXPECT_FALSE(ini.Load(folder.Path(name))) << name;
    EXPECT_FALSE(ini.IsLoaded());
    EXPECT_FALSE(ini.FindSection(""));
  }
}

}  // namespace
}  // namespace core
