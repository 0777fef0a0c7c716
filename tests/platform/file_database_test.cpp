// The file database layer: databases, the three entry kinds, seeks, text mode, the patch folder,
// open modes, big-endian values, read progress and memory functions.
#include "platform/file_database.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tests/platform/data_file_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fixture = data_file_fixture;
using fixture::Bytes;
using testing_support::ScopedCurrentDir;
using testing_support::TempDir;

// Writes the standard files into a data file before each test and keeps the same list in memory as
// the expected contents. Tests open the database themselves, because several need patch files or
// memory functions set up first.
class FileDatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::DbResetModule();
    fixture::Write(DataPath(), files_);
  }
  void TearDown() override { platform::DbResetModule(); }

  std::string DataPath() const { return dir_.Path("game.dat"); }
  // Answers the database's handle, or -1 on failure. The first database after a reset gets handle
  // 0, which is why the tests compare with 0. A null prefix or patch means that the database has
  // none.
  int OpenData(const char* prefix = nullptr, const char* patch = nullptr) {
    return platform::DbInit(DataPath().c_str(), prefix, patch, 0);
  }
  // The name must be in the list, in the same case and without its folder, because the search
  // result is dereferenced unchecked.
  const fixture::File& Find(const std::string& name) const {
    return *std::find_if(files_.begin(), files_.end(),
                         [&](const fixture::File& f) { return f.name == name; });
  }
  // Reads from the current position and moves it on. The result is cut to the bytes really read,
  // and a negative answer from DbRead becomes an empty result, so that callers can compare
  // contents directly.
  static Bytes ReadRest(platform::DbFile* file, size_t atMost) {
    Bytes bytes(atMost);
    int32_t got = platform::DbRead(bytes.data(), 1, static_cast<int32_t>(atMost), file);
    bytes.resize(static_cast<size_t>(std::max(got, 0)));
    return bytes;
  }
  // Clamps the start first, because the subtraction for the count is unsigned and would wrap for a
  // start beyond the end. In 40000 bytes, 24 from 39999 gives one byte, and 24 from 40000 gives
  // none.
  static Bytes Slice(const Bytes& bytes, size_t from, size_t count) {
    from = std::min(from, bytes.size());
    count = std::min(count, bytes.size() - from);
    return Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(from),
                 bytes.begin() + static_cast<std::ptrdiff_t>(from + count));
  }

  TempDir dir_;
  std::vector<fixture::File> files_ = fixture::StandardFiles();
};

TEST_F(FileDatabaseTest, EveryEntryKindReadsAsWritten) {
  ASSERT_EQ(OpenData(), 0);
  for (const fixture::File& file : files_) {
    SCOPED_TRACE(file.LibraryName());
    std::string name = file.LibraryName();
    std::transform(name.begin(), name.end(), name.begin(), ::tolower);  // any case finds it
    Bytes stored = fixture::Stored(file);
    platform::DbEntry entry;
    ASSERT_EQ(platform::DbFileInfo(name.c_str(), &entry), 0);
    // The library reports kind 0 as 0x18 and the other kinds as 8 more than the fixture's value,
    // so 0x30 is reported as 0x38.
    EXPECT_EQ(entry.kind, file.kind == 0 ? 0x18u : file.kind + 8);
    EXPECT_EQ(entry.size, file.content.size());
    EXPECT_EQ(entry.packedSize, stored.size());

    uint32_t packed = 0;
    uint32_t size = 0;
    void* raw = nullptr;
    // The raw read hands back the bytes as they lie in the data file, without unpacking, in a
    // block it allocates. That block goes back through DbFree, since the memory functions can be
    // replaced.
    ASSERT_EQ(platform::DbReadRaw(name.c_str(), &packed, &size, &raw), 0);
    EXPECT_EQ(Bytes(static_cast<uint8_t*>(raw), static_cast<uint8_t*>(raw) + packed), stored);
    EXPECT_EQ(size, file.content.size());
    platform::DbFree(raw);

    // One byte more than the content, filled with 0xEE, so that a load writing past the size shows
    // up in the last byte.
    Bytes loaded(file.content.size() + 1, 0xEE);
    // An unknown kind can still be described and read raw, as checked above; only loading and
    // opening, which need its contents unpacked, are refused.
    if (file.kind == 0x30) {
      EXPECT_EQ(platform::DbLoadFile(name.c_str(), loaded.data()), -1) << "an unknown kind";
      EXPECT_EQ(platform::DbOpen(name.c_str(), "rb"), nullptr);
      continue;
    }
    ASSERT_EQ(platform::DbLoadFile(name.c_str(), loaded.data()), 0);
    EXPECT_EQ(Slice(loaded, 0, file.content.size()), file.content);
    EXPECT_EQ(loaded.back(), 0xEE) << "nothing beyond the size";

    platform::DbFile* open = platform::DbOpen(name.c_str(), "rb");
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(platform::DbFileLength(open), static_cast<int32_t>(file.content.size()));
    // Asks for 10 bytes more than there are, so the read has to stop at the end of the entry and
    // not run on into the data behind it.
    EXPECT_EQ(ReadRest(open, file.content.size() + 10), file.content);
    EXPECT_NE(platform::DbEof(open), 0);
    EXPECT_EQ(platform::DbGetc(open), -1);
    EXPECT_EQ(platform::DbFileClose(open), 0);
  }
  platform::DbEntry entry;
  EXPECT_EQ(platform::DbFileInfo("MISSING.TXT", &entry), -1);
  // TEXT.TXT exists in the root, but a folder that does not exist must not fall back to it.
  EXPECT_EQ(platform::DbFileInfo("NOPE\\TEXT.TXT", &entry), -1);
  EXPECT_EQ(platform::DbOpen("MISSING.TXT", "rb"), nullptr);
}

TEST_F(FileDatabaseTest, SeeksLandOnTheRightByte) {
  ASSERT_EQ(OpenData(), 0);
  // Each step starts at `from` (reached by a seek from the start) and seeks by `offset` from
  // origin 0 (start), 1 (current) or 2 (end). Offsets name places in the 40000-byte file of
  // blocks 0 to 16383, 16384 to 32767 and 32768 to 39999; smaller files use the steps that fit.
  struct Step {
    int32_t from;
    int32_t offset;
    int origin;
  };
  const Step steps[] = {
      {0, 20000, 0},       // into the second (stored) block, 3616 bytes in
      {20000, 100, 0},     // back into the first block
      {100, 16383, 0},     // the last byte of the first block
      {16383, 1, 1},       // one on, into the next block
      {16384, -2, 1},      // and back across the boundary
      {0, 0, 2},           // exactly the size: nothing left to read
      {0, 1, 2},           // one beyond fails
      {0, 40001, 0},       {0, -1, 0}, {5, -6, 1},
      {39999, -7232, 2},   // the start of the last, short block
      {0, 39999, 0},       {39999, 2, 1},
      {35000, 0, 1},       // within the block held
  };
  for (const char* name : {"SUB\\BLOCKS.BIN", "SUB\\TWO.BIN", "WHOLE.DAT", "FONTS\\FONT1.FON"}) {
    std::string library = name;
    // The list holds bare names, so the folder is cut off. For WHOLE.DAT, rfind gives npos, and
    // npos + 1 wraps to 0, which keeps the whole name.
    const fixture::File& file = Find(library.substr(library.rfind('\\') + 1));
    platform::DbFile* open = platform::DbOpen(name, "rb");
    ASSERT_NE(open, nullptr) << name;
    // Signed 64-bit arithmetic lets a target be negative or beyond the size without wrapping.
    auto size = static_cast<int64_t>(file.content.size());
    for (const Step& step : steps) {
      // Only steps that cannot start in this file are skipped. A step whose target lies outside
      // stays in, and is then expected to fail.
      if (step.from > size) continue;
      SCOPED_TRACE(library + " from " + std::to_string(step.from) + " by " +
                   std::to_string(step.offset) + " origin " + std::to_string(step.origin));
      ASSERT_EQ(platform::DbSeek(open, step.from, 0), 0);
      int64_t base = step.origin == 0 ? 0 : step.origin == 1 ? step.from : size;
      int64_t target = base + step.offset;
      // The size itself is a valid position. From the end of 40000 bytes, -7232 gives 32768, the
      // start of the last block, while +1 gives 40001 and fails.
      bool valid = target >= 0 && target <= size;
      EXPECT_EQ(platform::DbSeek(open, step.offset, step.origin), valid ? 0 : -1);
      int64_t at = valid ? target : step.from;
      EXPECT_EQ(platform::DbTell(open), at) << "a failed seek does not move";
      // The end is judged by position alone: a seek to the size reports it at once, where C's feof
      // would wait for a read to fail.
      EXPECT_EQ(platform::DbEof(open) != 0, at == size);
      // Reading 24 bytes checks more than the landing place: from 16383 the read takes the last
      // byte of the first block and goes on into the second.
      EXPECT_EQ(ReadRest(open, 24), Slice(file.content, static_cast<size_t>(at), 24));
    }
    platform::DbRewind(open);
    EXPECT_EQ(platform::DbTell(open), 0);
    EXPECT_EQ(platform::DbGetc(open), file.content[0]);
    platform::DbFileClose(open);
  }
}

TEST_F(FileDatabaseTest, UngetAcrossABlockBoundaryAndStoredEntriesSharingTheDataFile) {
  ASSERT_EQ(OpenData(), 0);
  const Bytes& blocks = Find("BLOCKS.BIN").content;
  platform::DbFile* file = platform::DbOpen("SUB\\BLOCKS.BIN", "rb");
  ASSERT_NE(file, nullptr);
  ASSERT_EQ(platform::DbSeek(file, 16383, 0), 0);
  EXPECT_EQ(platform::DbGetc(file), blocks[16383]);
  EXPECT_EQ(platform::DbGetc(file), blocks[16384]);
  // Each unget only steps the position back, here from 16385 to 16384 and then to 16383, so the
  // second step returns to a block already left.
  EXPECT_EQ(platform::DbUngetc('?', file), '?');
  EXPECT_EQ(platform::DbUngetc('?', file), '?');
  EXPECT_EQ(platform::DbTell(file), 16383);
  EXPECT_EQ(platform::DbGetc(file), blocks[16383]) << "the byte that was there, not the one given";
  platform::DbRewind(file);
  EXPECT_EQ(platform::DbUngetc('?', file), -1) << "nothing before the start";

  platform::DbFile* text = platform::DbOpen("TEXT.TXT", "rb");
  platform::DbFile* font = platform::DbOpen("FONTS\\FONT1.FON", "rb");
  ASSERT_NE(text, nullptr);
  ASSERT_NE(font, nullptr);
  std::string a;
  std::string b;
  // The reads take turns between two entries of the same data file. Each open file has to keep its
  // own position, or the bytes of one would turn up in the other.
  for (int i = 0; i < 4; ++i) {
    a.push_back(static_cast<char>(platform::DbGetc(text)));
    b.push_back(static_cast<char>(platform::DbGetc(font)));
  }
  EXPECT_EQ(a, "A\r\nB");
  EXPECT_EQ(b, "Font");
}

TEST_F(FileDatabaseTest, TextModeReadsCrLfAsLfThroughGetcOnly) {
  // The same bytes as the entry TEXT.TXT, so that the loop below expects the same result from an
  // entry and from a file on disk.
  dir_.Write("patch/disk.txt", "A\r\nB");
  ASSERT_EQ(OpenData(nullptr, dir_.Path("patch").c_str()), 0);
  for (const char* name : {"TEXT.TXT", "disk.txt"}) {
    SCOPED_TRACE(name);
    platform::DbFile* file = platform::DbOpen(name, "r");
    ASSERT_NE(file, nullptr);
    std::string got;
    // Line ends are translated while reading, so CR LF arrives as a single LF. The loop ends at
    // the -1 that DbGetc gives at the end.
    for (int c; (c = platform::DbGetc(file)) >= 0;) got.push_back(static_cast<char>(c));
    EXPECT_EQ(got, "A\nB");
    platform::DbFileClose(file);
  }
  platform::DbFile* file = platform::DbOpen("TEXT.TXT", "rt");
  EXPECT_EQ(ReadRest(file, 10), fixture::FromText("A\r\nB")) << "DbRead leaves an entry's bytes alone";
  platform::DbRewind(file);
  int16_t value = 0;
  ASSERT_EQ(platform::DbReadInt16(file, &value), 0);
  // The CR is skipped, so this value is 0x410A and takes three stored bytes, not two.
  EXPECT_EQ(value, 'A' << 8 | '\n') << "the big-endian readers see the translation";
  platform::DbFileClose(file);

  file = platform::DbOpen("TEXT.TXT", "rb");
  std::string raw;
  for (int c; (c = platform::DbGetc(file)) >= 0;) raw.push_back(static_cast<char>(c));
  EXPECT_EQ(raw, "A\r\nB");
  platform::DbFileClose(file);

  file = platform::DbOpen("FONTS\\FONT1.FON", "r");
  char line[32];
  ASSERT_NE(platform::DbGets(line, sizeof line, file), nullptr);
  // The line end is translated and kept in the line, as fgets would keep it.
  EXPECT_STREQ(line, "Font one\n");
  ASSERT_NE(platform::DbGets(line, 4, file), nullptr);
  // A size of 4 leaves room for three bytes and the terminator; the rest of the line stays unread.
  EXPECT_STREQ(line, "gly");
  EXPECT_EQ(platform::DbGets(line, 1, file), nullptr) << "no room for a byte";
  EXPECT_EQ(platform::DbGets(line, 0, file), nullptr);
  platform::DbFileClose(file);

  // A packed entry read in text mode, CR LF pairs across block ends included.
  const Bytes& blocks = Find("BLOCKS.BIN").content;
  // Builds the expected text by dropping a CR only when an LF follows it. A lone CR, or one that
  // is the very last byte, has to come through unchanged.
  std::string expected;
  for (size_t i = 0; i < blocks.size(); ++i) {
    if (!(blocks[i] == '\r' && i + 1 < blocks.size() && blocks[i + 1] == '\n')) {
      expected.push_back(static_cast<char>(blocks[i]));
    }
  }
  file = platform::DbOpen("SUB\\BLOCKS.BIN", "r");
  std::string translated;
  for (int c; (c = platform::DbGetc(file)) >= 0;) translated.push_back(static_cast<char>(c));
  EXPECT_EQ(translated, expected);
}

TEST_F(FileDatabaseTest, PatchFolderFilesHideEntriesAndAtBypassesPrefixes) {
  dir_.Write("patch/text.txt", "from the patch folder");
  dir_.Write("patch/sub/Blocks.bin", "patched blocks");
  dir_.Write("TEXT.TXT", "from the current folder");
  // The relative patch path and the "@" names both depend on the current folder, so this has to
  // stay in scope for the whole test.
  ScopedCurrentDir here(dir_.path());
  ASSERT_EQ(OpenData(nullptr, "patch"), 0);
  auto read = [&](const char* name) {
    platform::DbFile* file = platform::DbOpen(name, "rb");
    if (file == nullptr) return std::string("(none)");
    Bytes bytes = ReadRest(file, 64);
    platform::DbFileClose(file);
    return std::string(bytes.begin(), bytes.end());
  };
  EXPECT_EQ(read("TEXT.TXT"), "from the patch folder");
  EXPECT_EQ(read("SUB\\BLOCKS.BIN"), "patched blocks");
  platform::DbEntry entry;
  ASSERT_EQ(platform::DbFileInfo("TEXT.TXT", &entry), 0);
  // A file on disk is reported as kind 4 with its length on disk, 21 bytes here, and a packed size
  // of 0.
  EXPECT_EQ(entry.kind, 4u);
  EXPECT_EQ(entry.size, 21u);
  EXPECT_EQ(entry.packedSize, 0u);
  // No patch copy of this file exists, so the look-up goes on to the data file.
  EXPECT_EQ(read("FONTS\\FONT1.FON").substr(0, 8), "Font one");
  // With a patch folder set, "@" passes over that folder and takes the path as it stands, so the
  // file in the current folder wins over the entry of the same name.
  EXPECT_EQ(read("@TEXT.TXT"), "from the current folder");
  // Closed first because the earliest database stays current: one opened beside it would not be
  // used by the reads below.
  platform::DbCloseAll();

  // With a prefix, plain names look in its folder; "@" names start from the data file's root.
  for (const char* prefix : {"SUB", "\\sub\\"}) {
    ASSERT_EQ(OpenData(prefix, nullptr), 0);
    // X.TXT lies in SUB\DEEP, and a prefix does not search the folders below it.
    EXPECT_EQ(read("X.TXT"), "(none)");
    EXPECT_EQ(read("DEEP\\X.TXT"), "deep");
    // No patch folder is set now, so the same "@" name gives the entry, although TEXT.TXT still
    // exists in the current folder.
    EXPECT_EQ(read("@TEXT.TXT"), "A\r\nB");
    // A plain name does not fall back to the root when the prefix folder lacks it.
    EXPECT_EQ(read("TEXT.TXT"), "(none)");
    platform::DbCloseAll();
  }
}

TEST_F(FileDatabaseTest, OpenModes) {
  struct Case {
    const char* mode;
    bool withPatch;
    bool opens;
    const char* written;  // what DbPuts("a\n") leaves in the file, or null when it cannot write
  };
  // Writing needs a patch folder, and text modes write LF as CR LF. So "r+" replaces three bytes
  // of "exist" and leaves "a\r\nst", while "rb+" replaces two and leaves "a\nist". The "w" modes
  // empty the file first, and the "a" modes add at its end. A mode without a leading r, w or a
  // fails, and so does "rw".
  const Case cases[] = {
      {"rb", true, true, nullptr},   {"r+", false, false, nullptr}, {"r+", true, true, "a\r\nst"},
      {"rb+", true, true, "a\nist"},   {"w", true, true, "a\r\n"},     {"wb", true, true, "a\n"},
      {"wb", false, false, nullptr}, {"a", true, true, "exista\r\n"}, {"ab", true, true, "exista\n"},
      {"", true, false, nullptr},    {"b", true, false, nullptr},   {"t", true, false, nullptr},
      {"rw", true, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + (c.withPatch ? " with a patch folder" : " without"));
    // Starts each case with an empty database table and, on the next line, the original file,
    // since earlier cases changed it.
    platform::DbResetModule();
    dir_.Write("patch/exist", "exist");
    ASSERT_EQ(OpenData(nullptr, c.withPatch ? dir_.Path("patch").c_str() : nullptr), 0);
    platform::DbFile* file = platform::DbOpen("exist", c.mode);
    ASSERT_EQ(file != nullptr, c.opens);
    if (file == nullptr) continue;
    EXPECT_EQ(platform::DbPuts("a\n", file), c.written != nullptr ? 0 : -1);
    platform::DbFileClose(file);
    // Read only after the close, so that buffered output has reached the disk. A file opened for
    // reading must be unchanged.
    EXPECT_EQ(dir_.Read("patch/exist"), c.written != nullptr ? c.written : "exist");
  }
}

TEST_F(FileDatabaseTest, TenOpenFilesPerDatabaseAndEntriesAreNotWritten) {
  ASSERT_EQ(OpenData(), 0);
  std::vector<platform::DbFile*> open;
  for (int i = 0; i < 10; ++i) {
    open.push_back(platform::DbOpen("WHOLE.DAT", "rb"));
    ASSERT_NE(open.back(), nullptr);
  }
  // The limit of ten counts open files, not names: the same entry opened again takes another
  // place.
  EXPECT_EQ(platform::DbOpen("WHOLE.DAT", "rb"), nullptr);
  platform::DbFileClose(open[3]);
  // Checked before the next open, which may reuse the place just freed and make the old pointer
  // valid again.
  EXPECT_EQ(platform::DbFileClose(open[3]), -1) << "closed already";
  platform::DbFile* again = platform::DbOpen("TEXT.TXT", "rb");
  ASSERT_NE(again, nullptr);

  // An entry cannot be written. DbWrite says so with a count below the 3 asked for, the other
  // writers with -1.
  EXPECT_EQ(platform::DbWrite("abc", 1, 3, again), 2);
  EXPECT_EQ(platform::DbPutc('a', again), -1);
  EXPECT_EQ(platform::DbPuts("a", again), -1);
  EXPECT_EQ(platform::DbPrintf(again, "%d", 1), -1);
  EXPECT_EQ(platform::DbWriteInt32(again, 1), -1);
  EXPECT_EQ(platform::DbGetc(again), 'A') << "and the entry is untouched";
}

TEST_F(FileDatabaseTest, BigEndianValuesRoundTrip) {
  // Writing a file creates the folder, which has to exist for the database to write into it. No
  // data file is needed for that.
  dir_.Write("patch/.keep", "");
  ASSERT_EQ(platform::DbInit(nullptr, nullptr, dir_.Path("patch").c_str(), 0), 0);
  platform::DbFile* out = platform::DbOpen("values.bin", "wb");
  ASSERT_NE(out, nullptr);
  const int16_t shorts[] = {-2, 3};
  const int32_t longs[] = {-1, 0x01020304};
  EXPECT_EQ(platform::DbWriteByte(out, 0xAB), 0);
  // Only the low 16 bits are written, so 0x12345678 leaves 0x56 0x78 and reads back as 0x5678.
  EXPECT_EQ(platform::DbWriteInt16(out, 0x12345678), 0);
  EXPECT_EQ(platform::DbWriteInt32(out, static_cast<int32_t>(0x89ABCDEF)), 0);
  EXPECT_EQ(platform::DbWriteBytes(out, "xy", 2), 0);
  EXPECT_EQ(platform::DbWriteInt16s(out, shorts, 2), 0);
  EXPECT_EQ(platform::DbWriteInt32s(out, longs, 2), 0);
  // Answers the number of bytes written, two for "n7", where the other writers answer 0.
  EXPECT_EQ(platform::DbPrintf(out, "%s%d", "n", 7), 2);
  platform::DbFileClose(out);
  // High bytes come first: -2 is FF FE and 0x01020304 is 01 02 03 04. The sizes add up to 1 + 2 +
  // 4 + 2 + 4 + 8 + 2 = 23 bytes.
  const Bytes expected = {0xAB, 0x56, 0x78, 0x89, 0xAB, 0xCD, 0xEF, 'x',  'y',  0xFF, 0xFE,
                          0x00, 0x03, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x02, 0x03, 0x04, 'n', '7'};
  std::string written = dir_.Read("patch/values.bin");
  EXPECT_EQ(Bytes(written.begin(), written.end()), expected);

  platform::DbFile* in = platform::DbOpen("values.bin", "rb");
  uint8_t byte = 0;
  int16_t value16 = 0;
  int32_t value32 = 0;
  char bytes[2];
  int16_t shortsIn[2];
  int32_t longsIn[2];
  EXPECT_EQ(platform::DbReadByte(in, &byte), 0);
  EXPECT_EQ(byte, 0xAB);
  EXPECT_EQ(platform::DbReadInt16(in, &value16), 0);
  EXPECT_EQ(value16, 0x5678);
  EXPECT_EQ(platform::DbReadInt32(in, &value32), 0);
  EXPECT_EQ(static_cast<uint32_t>(value32), 0x89ABCDEFu);
  EXPECT_EQ(platform::DbReadBytes(in, bytes, 2), 0);
  EXPECT_EQ(std::string(bytes, 2), "xy");
  EXPECT_EQ(platform::DbReadInt16s(in, shortsIn, 2), 0);
  EXPECT_TRUE(std::equal(shortsIn, shortsIn + 2, shorts));
  EXPECT_EQ(platform::DbReadInt32s(in, longsIn, 2), 0);
  EXPECT_TRUE(std::equal(longsIn, longsIn + 2, longs));
  // The reads above used 21 of the 23 bytes, and a 32-bit value needs four.
  EXPECT_EQ(platform::DbReadInt32(in, &value32), -1) << "two bytes left";
  platform::DbFileClose(in);
}

TEST_F(FileDatabaseTest, DatabaseTable) {
  EXPECT_EQ(platform::DbGetCurrent(), -1);
  EXPECT_EQ(platform::DbOpen("TEXT.TXT", "rb"), nullptr) << "no database";
  for (int i = 0; i < 10; ++i) {
    ASSERT_EQ(platform::DbInit(nullptr, nullptr, nullptr, 0), i);
  }
  // The table holds ten databases, with handles 0 to 9, so the eleventh is refused.
  EXPECT_EQ(platform::DbInit(nullptr, nullptr, nullptr, 0), -1);
  EXPECT_EQ(platform::DbCount(), 10);
  EXPECT_EQ(platform::DbGetCurrent(), 0) << "the first stays current";
  EXPECT_EQ(platform::DbSelect(4), 0);
  EXPECT_EQ(platform::DbSelect(10), -1);
  EXPECT_EQ(platform::DbClose(4), 0);
  // Closing the current database leaves none selected; no other one takes its place.
  EXPECT_EQ(platform::DbGetCurrent(), -1);
  EXPECT_EQ(platform::DbClose(4), -1);
  EXPECT_EQ(platform::DbSelect(4), -1);
  EXPECT_EQ(platform::DbInit(nullptr, nullptr, nullptr, 0), 4) << "the first free slot";
  // The new database becomes current because none was selected. While one is selected, opening
  // another leaves the choice alone.
  EXPECT_EQ(platform::DbGetCurrent(), 4);
  platform::DbCloseAll();
  EXPECT_EQ(platform::DbCount(), 0);
  // Tried with an empty table, so the failure can only come from the missing data file.
  EXPECT_EQ(platform::DbInit((DataPath() + ".missing").c_str(), nullptr, nullptr, 0), -1);
}

TEST_F(FileDatabaseTest, ClosingADatabaseClosesItsFiles) {
  dir_.Write("patch/.keep", "");
  int handle = OpenData(nullptr, dir_.Path("patch").c_str());
  platform::DbFile* out = platform::DbOpen("left.txt", "wb");
  ASSERT_NE(out, nullptr);
  // The text is left in an open file on purpose: it must reach the disk through DbClose, with no
  // call to DbFileClose.
  platform::DbPuts("unflushed", out);
  ASSERT_NE(platform::DbOpen("SUB\\BLOCKS.BIN", "rb"), nullptr);
  ASSERT_NE(platform::DbOpen("WHOLE.DAT", "rb"), nullptr);
  EXPECT_EQ(platform::DbClose(handle), 0);
  EXPECT_EQ(dir_.Read("patch/left.txt"), "unflushed") << "the file was closed with its database";
}

TEST_F(FileDatabaseTest, TheGamesDatabaseOpensPlainPathsInTheCurrentFolder) {
  dir_.Write("font1.fon", "font");
  dir_.Write("Fonts/Font2.FON", "font two");
  ScopedCurrentDir here(dir_.path());
  ASSERT_EQ(platform::DbOpenDefault(), 0);
  ASSERT_EQ(platform::DbOpenDefault(), 0);
  EXPECT_EQ(platform::DbCount(), 1) << "opened once";
  // Case does not matter in file or folder names, and a backslash separates folders whatever the
  // platform uses.
  for (const char* name : {"font1.fon", "FONT1.FON", "fonts\\font2.fon"}) {
    platform::DbFile* file = platform::DbOpen(name, "rb");
    ASSERT_NE(file, nullptr) << name;
    EXPECT_EQ(platform::DbGetc(file), 'f');
    platform::DbFileClose(file);
  }
  EXPECT_EQ(platform::DbOpen("font9.fon", "rb"), nullptr);
  platform::DbFile* written = platform::DbOpen("rec.dat", "wb");
  ASSERT_NE(written, nullptr);
  platform::DbFileClose(written);
  EXPECT_TRUE(std::filesystem::exists(dir_.path() / "rec.dat"));
}

int progressCalls = 0;
int32_t lastProgress = 0;
// The callback gets nothing but a byte count, so the results are kept in the two variables above,
// which each test has to reset.
void CountProgress(int32_t bytes) {
  ++progressCalls;
  lastProgress = bytes;
}

TEST_F(FileDatabaseTest, ReadProgressIsReportedEveryInterval) {
  dir_.Write("patch/disk.bin", std::string(100, 'd'));
  ASSERT_EQ(OpenData(nullptr, dir_.Path("patch").c_str()), 0);
  progressCalls = 0;
  platform::DbSetReadCallback(CountProgress, 10);
  for (const char* name : {"disk.bin", "SUB\\BLOCKS.BIN"}) {
    SCOPED_TRACE(name);
    progressCalls = 0;
    // Set again for each file so that the count starts afresh. A count carried over from the first
    // file would make the last report 50, not 20.
    platform::DbSetReadCallback(CountProgress, 10);
    platform::DbFile* file = platform::DbOpen(name, "rb");
    Bytes buffer(25);
    ASSERT_EQ(platform::DbRead(buffer.data(), 1, 25, file), 25);
    // 25 bytes pass the marks at 10 and 20 and leave 5 over.
    EXPECT_EQ(progressCalls, 2);
    EXPECT_EQ(lastProgress, 20);
    for (int i = 0; i < 5; ++i) platform::DbGetc(file);
    // Single-byte reads count as well: 5 more bring the total to 30 and cause the third call.
    EXPECT_EQ(progressCalls, 3);
    platform::DbFileClose(file);
  }
  platform::DbSetReadCallback(nullptr, 0);
}

int allocations = 0;
int releases = 0;
void* CountedAllocate(size_t size) {
  ++allocations;
  return std::malloc(size);
}
// The copy is released through CountedFree, so it has to count as an allocation too, or the totals
// would not balance.
char* CountedDuplicate(const char* text) {
  ++allocations;
  char* copy = static_cast<char*>(std::malloc(std::strlen(text) + 1));
  std::strcpy(copy, text);
  return copy;
}
// Counts a call with a null block as well, so the totals match only if the library releases
// nothing but real blocks.
void CountedFree(void* block) {
  ++releases;
  std::free(block);
}
void* Refuse(size_t) { return nullptr; }

TEST_F(FileDatabaseTest, MemoryFunctionsAreFixedByTheFirstAllocation) {
  allocations = releases = 0;
  // Has to come before OpenData: the first allocation fixes the functions until the module is
  // reset.
  platform::DbSetMemoryHooks(CountedAllocate, CountedDuplicate, CountedFree);
  ASSERT_EQ(OpenData(nullptr, "patch"), 0);
  platform::DbFile* file = platform::DbOpen("WHOLE.DAT", "rb");
  platform::DbFileClose(file);
  platform::DbSetMemoryHooks(Refuse, CountedDuplicate, CountedFree);
  // Had Refuse taken effect, this open would have no memory and give null. The file is left open
  // so that DbCloseAll has to release it.
  EXPECT_NE(platform::DbOpen("WHOLE.DAT", "rb"), nullptr) << "the second call was ignored";
  platform::DbCloseAll();
  EXPECT_GT(allocations, 0);
  EXPECT_EQ(allocations, releases);

  // The reset is what lets new memory functions be set, so Refuse now takes effect.
  platform::DbResetModule();
  platform::DbSetMemoryHooks(Refuse, CountedDuplicate, CountedFree);
  EXPECT_EQ(OpenData(), -1) << "no memory, no database";
  EXPECT_EQ(platform::DbCount(), 0);
}

}  // namespace
