// The file handle: open modes, the old run-time's text mode, and the position calls.
#include "os/file.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/temp_dir.h"

namespace {

using testing_support::TempDir;

// Checks the file handle against files whose exact bytes are known, reading them back through
// TempDir after the handle is closed. Text mode changes what the caller sees, with CR LF read as
// LF, LF written as CR LF and ^Z taken as the end, but positions and lengths stay raw byte
// offsets. Getc returns a negative value at the end, which stops the loop in ReadAllByGetc. Reads,
// writes, Ungetc and Seek share one position, and ReadAt works beside it.
std::string ReadAllByGetc(os::File& file) {
  std::string text;
  for (int c; (c = file.Getc()) >= 0;) {
    text.push_back(static_cast<char>(c));
  }
  return text;
}

TEST(File, OpenModesDecideWhatTheHandleMayDo) {
  struct Case {
    const char* mode;
    bool fileExists;
    bool opens;
    bool readable;
    bool writable;
    bool text;
  };
  const Case cases[] = {
      {"r", true, true, true, false, true},    {"rb", true, true, true, false, false},
      {"rt", true, true, true, false, true},   {"r", false, false, false, false, false},
      {"w", false, true, false, true, true},   {"wb", true, true, false, true, false},
      {"a", true, true, false, true, true},     {"r+", true, true, true, true, true},
      {"r+b", true, true, true, true, false},   {"rb+", true, true, true, true, false},
      {"w+t", true, true, true, true, true},   {"a+b", true, true, true, true, false},
      {"", true, false, false, false, false},  {"x", true, false, false, false, false},
      {"+r", true, false, false, false, false}, {"rbt", true, false, false, false, false},
      {"r++", true, false, false, false, false}, {"rw", true, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    // A new folder per case keeps one mode's writes or truncation away from the next.
    TempDir dir;
    if (c.fileExists) {
      dir.Write("f", "xy");
    }
    os::File file;
    ASSERT_EQ(file.Open(dir.Path("f"), c.mode), c.opens);
    if (!c.opens) {
      continue;
    }
    EXPECT_EQ(file.IsText(), c.text);
    char byte = 0;
    // A mode starting with w empties the file, so even w+t, which may read, finds no byte.
    EXPECT_EQ(file.Read(&byte, 1, 1) == 1, c.readable && c.fileExists && c.mode[0] != 'w');
    // Moving to the end clears the way for a write after the read, whichever of the two the mode
    // allows.
    EXPECT_EQ(file.Seek(0, os::SeekFrom::End), 0);
    EXPECT_EQ(file.Write("z", 1, 1) == 1, c.writable);
  }
}

TEST(File, TextModeReadsCrLfAsLfAndStopsAtCtrlZ) {
  TempDir dir;
  dir.Write("t.txt", std::string("A\r\nB\rC\r\r\n\x1A" "after"));
  os::File text;
  ASSERT_TRUE(text.Open(dir.Path("t.txt"), "r"));
  // A lone CR is kept, and of CR CR LF just the last pair becomes LF. The nine raw bytes before
  // the ^Z give seven characters.
  EXPECT_EQ(ReadAllByGetc(text), "A\nB\rC\r\n");
  EXPECT_TRUE(text.Eof());
  EXPECT_EQ(text.Getc(), -1) << "reading stays over after ^Z";
  EXPECT_EQ(text.Tell(), 9) << "positions are raw offsets: the handle stands on the ^Z";

  // Seeking clears the end state, so the text can be read again, this time as a block.
  ASSERT_EQ(text.Seek(0, os::SeekFrom::Start), 0);
  EXPECT_FALSE(text.Eof());
  char block[32] = {};
  EXPECT_EQ(text.Read(block, 1, sizeof block), 7u);
  EXPECT_EQ(std::string(block, 7), "A\nB\rC\r\n");

  os::File binary;
  ASSERT_TRUE(binary.Open(dir.Path("t.txt"), "rb"));
  EXPECT_EQ(binary.Read(block, 1, sizeof block), 15u);
  EXPECT_EQ(std::string(block, 15), std::string("A\r\nB\rC\r\r\n\x1A" "after"));
  EXPECT_TRUE(binary.Eof());
}

TEST(File, TextModeWritesLfAsCrLf) {
  TempDir dir;
  {
    os::File text;
    ASSERT_TRUE(text.Open(dir.Path("t.txt"), "w"));
    // Two items of two characters are reported as 2, although six bytes reach the file. Printf
    // likewise returns 3 for \"42\\n\", which takes four.
    EXPECT_EQ(text.Write("a\nb\n", 2, 2), 2u);
    EXPECT_EQ(text.Printf("%d\n", 42), 3);
    std::string big(3000, '\n');
    EXPECT_EQ(text.Write(big.data(), 1, big.size()), big.size());
    EXPECT_EQ(text.Close(), 0);
  }
  std::string expected = "a\r\nb\r\n42\r\n";
  for (int i = 0; i < 3000; ++i) {
    expected += "\r\n";
  }
  EXPECT_EQ(dir.Read("t.txt"), expected);
  {
    os::File binary;
    ASSERT_TRUE(binary.Open(dir.Path("b.bin"), "wb"));
    // There is no Close here; leaving the block has to write the data out before it is read back.
    EXPECT_EQ(binary.Write("a\nb", 1, 3), 3u);
  }
  EXPECT_EQ(dir.Read("b.bin"), "a\nb");
}

TEST(File, LinesUngetAndPositions) {
  TempDir dir;
  dir.Write("lines.txt", "first\r\nsecond line\r\nx");
  os::File file;
  ASSERT_TRUE(file.Open(dir.Path("lines.txt"), "rt"));
  // The raw length: 7 bytes for the first line, 13 for the second and 1 for the x.
  EXPECT_EQ(file.Length(), 21);
  char line[8];
  ASSERT_NE(file.Gets(line, sizeof line), nullptr);
  EXPECT_STREQ(line, "first\n");
  // Six characters were returned, but the position counts the CR as well.
  EXPECT_EQ(file.Tell(), 7);
  ASSERT_NE(file.Gets(line, sizeof line), nullptr);
  EXPECT_STREQ(line, "second ") << "a short buffer takes length - 1 bytes";
  EXPECT_EQ(file.Gets(line, 1), nullptr) << "no room to read anything";
  int c = file.Getc();
  EXPECT_EQ(c, 'l');
  EXPECT_EQ(file.Ungetc(c), 'l');
  // The character put back was at offset 14, and Ungetc moves the position back onto it.
  EXPECT_EQ(file.Tell(), 14);
  EXPECT_EQ(file.Getc(), 'l');
  ASSERT_EQ(file.Seek(-1, os::SeekFrom::End), 0);
  EXPECT_EQ(file.Getc(), 'x');
  EXPECT_EQ(file.Getc(), -1);
  EXPECT_TRUE(file.Eof());
  // A character can be put back even at the end of the file. It clears the end state and need not
  // be the one that was read.
  EXPECT_EQ(file.Ungetc('q'), 'q');
  EXPECT_FALSE(file.Eof());
  EXPECT_EQ(file.Getc(), 'q');
  EXPECT_EQ(file.Seek(-1, os::SeekFrom::Start), -1);
  // The failed seek left the position at 21, so two back is 19.
  ASSERT_EQ(file.Seek(-2, os::SeekFrom::Current), 0);
  EXPECT_EQ(file.Tell(), 19);
}

TEST(File, ReadAtLeavesThePositionAndTheBufferedReadAlone) {
  TempDir dir;
  dir.Write("data.bin", "0123456789abcdef");
  os::File file;
  ASSERT_TRUE(file.Open(dir.Path("data.bin"), "rb"));
  EXPECT_EQ(file.Getc(), '0');
  char part[8] = {};
  EXPECT_EQ(file.ReadAt(10, part, 4), 4u);
  EXPECT_EQ(std::string(part, 4), "abcd");
  // Two bytes are left from offset 14. At the end or at a negative offset nothing is read.
  EXPECT_EQ(file.ReadAt(14, part, 8), 2u) << "cut at the end";
  EXPECT_EQ(file.ReadAt(16, part, 8), 0u);
  EXPECT_EQ(file.ReadAt(-1, part, 8), 0u);
  EXPECT_EQ(file.Tell(), 1);
  EXPECT_EQ(file.Getc(), '1');
}

TEST(File, UpdateModesSwitchBetweenReadingAndWriting) {
  TempDir dir;
  dir.Write("u.bin", "abc");
  {
    os::File file;
    ASSERT_TRUE(file.Open(dir.Path("u.bin"), "r+b"));
    EXPECT_EQ(file.Getc(), 'a');
    // No seek is needed between the read and the write. The X replaces the b at offset 1, and the
    // next read goes on at offset 2.
    EXPECT_EQ(file.Write("X", 1, 1), 1u) << "a write after a read goes where the read stopped";
    EXPECT_EQ(file.Getc(), 'c');
    ASSERT_EQ(file.Seek(0, os::SeekFrom::Start), 0);
    EXPECT_EQ(file.Getc(), 'a');
  }
  EXPECT_EQ(dir.Read("u.bin"), "aXc");
  {
    os::File file;
    ASSERT_TRUE(file.Open(dir.Path("u.bin"), "a+b"));
    // The position is put at the start on purpose, to show that the write still lands after the
    // three existing bytes.
    ASSERT_EQ(file.Seek(0, os::SeekFrom::Start), 0);
    EXPECT_EQ(file.Write("!", 1, 1), 1u);
    EXPECT_EQ(file.Length(), 4) << "appending writes at the end whatever the position";
  }
  EXPECT_EQ(dir.Read("u.bin"), "aXc!");
}

}  // namespace
