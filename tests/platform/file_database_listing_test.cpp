// Listings of files and folders, and the existence bitmap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/file_database.h"
#include "tests/platform/data_file_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fixture = data_file_fixture;
using testing_support::ScopedCurrentDir;
using testing_support::TempDir;

// Each test starts from a reset module and a new temporary folder holding a standard game.dat, but
// opens the database itself. Patch files and the bitmap switch have to be in place before DbInit,
// so SetUp stops short of calling it.
class FileDatabaseListingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::DbResetModule();
    fixture::Write(dir_.Path("game.dat"), fixture::StandardFiles());
  }
  void TearDown() override { platform::DbResetModule(); }

  // Closes the file again so that probing a name does not use up one of the database's open files.
  // After the close the pointer is only compared with null.
  bool Opens(const char* name) {
    platform::DbFile* file = platform::DbOpen(name, "rb");
    platform::DbFileClose(file);
    return file != nullptr;
  }

  TempDir dir_;
};

TEST_F(FileDatabaseListingTest, FileListMergesDataFileAndPatchFolder) {
  // Listed once; its line comes from what opening the name gives, the patch folder's copy.
  dir_.Write("patch/fonts/font1.fon", "Patched one\r\n");
  dir_.Write("patch/fonts/Font3.FON", "Three\r\nmore");
  dir_.Write("patch/fonts/empty.fon", "");
  dir_.Write("patch/fonts/first.fon", "\r\nsecond line");
  dir_.Write("patch/fonts/long.fon", "a first line longer than the buffer\r\n");
  dir_.Write("patch/fonts/muchtoolong.fon", "a name of 15 characters");
  // This makes a folder whose name fits the pattern. It must not be listed, and neither must the
  // 15-character name above.
  dir_.Write("patch/fonts/folder.fon/inner", "");
  ASSERT_EQ(platform::DbInit(dir_.Path("game.dat").c_str(), nullptr, dir_.Path("patch").c_str(), 0),
            0);
  char** names = nullptr;
  char** lines = nullptr;
  int count = platform::DbFileList("FONTS\\*.FON", &names, &lines, 12);
  // Five patch files qualify and the data file adds FONT2.FON; FONT1.FON is in both and counts
  // once. The loop below indexes by this count, so a mismatch has to stop the test.
  ASSERT_EQ(count, 6);
  std::vector<std::pair<std::string, std::string>> listed;
  for (int i = 0; i < count; ++i) listed.emplace_back(names[i], lines[i]);
  // The order ignores case: plain byte order would put FONT1.FON before empty.fon. A name found in
  // both places keeps the data file's spelling. The 12-byte line buffer leaves room for 11
  // characters and a terminator, hence "a first lin".
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"empty.fon", ""},          {"first.fon", ""},         {"FONT1.FON", "Patched one"},
      {"FONT2.FON", "Font two"}, {"Font3.FON", "Three"},    {"long.fon", "a first lin"},
  };
  EXPECT_EQ(listed, expected);
  platform::DbFreeFileList(&names, &lines);
  EXPECT_EQ(names, nullptr);
  EXPECT_EQ(lines, nullptr);

  EXPECT_EQ(platform::DbFileList("fonts\\*.fon", &names, nullptr, 0), 6) << "names only";
  EXPECT_STREQ(names[2], "FONT1.FON");
  platform::DbFreeFileList(&names, nullptr);
  // An extension has to match whole, neither shorter nor longer, and a name without a star lists
  // nothing although that file exists.
  for (const char* pattern : {"FONTS\\*.AB", "FONTS\\*.FONX", "FONTS\\FONT1.FON", "*.TX"}) {
    EXPECT_EQ(platform::DbFileList(pattern, &names, nullptr, 0), 0) << pattern;
    EXPECT_EQ(names, nullptr);
  }
  EXPECT_EQ(platform::DbFileList("*.TXT", &names, nullptr, 0), 1) << "the root folder";
  EXPECT_STREQ(names[0], "TEXT.TXT");
  platform::DbFreeFileList(&names, nullptr);
}

TEST_F(FileDatabaseListingTest, FolderListMergesDataFileAndPatchFolder) {
  dir_.Write("patch/sub/Local/file", "");
  dir_.Write("patch/sub/deep/file", "");
  dir_.Write("patch/sub/not a folder", "");
  dir_.Write("patch/maps/file", "");
  ASSERT_EQ(platform::DbInit(dir_.Path("game.dat").c_str(), nullptr, dir_.Path("patch").c_str(), 0),
            0);
  struct Case {
    const char* folder;
    std::vector<std::string> expected;
  };
  // For "." the data file's folders come with their whole path, such as SUB\DEEP, while the patch
  // folder adds only its direct children, so sub/Local is absent. Names listed for "sub" are
  // relative to it.
  const Case cases[] = {
      {".", {"FONTS", "maps", "SUB", "SUB\\DEEP"}},
      {"sub", {"DEEP", "Local"}},
      {"\\SUB", {"DEEP", "Local"}},
      {"SUB\\DEEP", {}},
      {"", {}},
      {"nothing", {}},
  };
  for (const Case& c : cases) {
    char** list = nullptr;
    int count = platform::DbFolderList(c.folder, &list);
    std::vector<std::string> got(list, list + count);
    EXPECT_EQ(got, c.expected) << c.folder;
    platform::DbFreeFolderList(list);
  }
}

TEST_F(FileDatabaseListingTest, ExistenceBitmapSparesDiskLookUps) {
  dir_.Write("patch/present.txt", "p");
  dir_.Write("patch/sub/inner.txt", "i");
  dir_.Write("patch/TEXT.TXT", "patched");
  EXPECT_EQ(platform::DbRebuildExistenceBitmaps(), -1) << "switched off";
  // The switch has to come before DbInit, which builds the bitmap from the patch files already on
  // disk.
  platform::DbEnableExistenceBitmap();
  ASSERT_EQ(platform::DbInit(dir_.Path("game.dat").c_str(), nullptr, dir_.Path("patch").c_str(), 0),
            0);
  EXPECT_TRUE(Opens("present.txt"));
  EXPECT_TRUE(Opens("SUB\\INNER.TXT")) << "sub-folders are walked";

  // Files added after the bitmap was built stay unseen until marked, written or rebuilt.
  dir_.Write("patch/late.txt", "l");
  dir_.Write("patch/later.txt", "l");
  EXPECT_FALSE(Opens("late.txt"));
  // Only the part after the last separator is marked: the folders named here do not exist, yet the
  // plain name opens afterwards.
  EXPECT_EQ(platform::DbMarkFileExists("some/where/late.txt", '/'), 0);
  EXPECT_TRUE(Opens("late.txt"));
  EXPECT_FALSE(Opens("later.txt"));
  EXPECT_EQ(platform::DbRebuildExistenceBitmaps(), 0);
  EXPECT_TRUE(Opens("later.txt"));

  platform::DbFile* written = platform::DbOpen("written.txt", "wb");
  ASSERT_NE(written, nullptr);
  platform::DbFileClose(written);
  EXPECT_TRUE(Opens("written.txt"));

  // A name of 9 characters hashes over its first 5, so these two share a bit.
  dir_.Write("patch/ABCDE9999", "shared");
  EXPECT_FALSE(Opens("ABCDE9999"));
  // No file has this name, but marking it sets the shared bit. A set bit only means that the disk
  // is worth asking; the disk still decides.
  EXPECT_EQ(platform::DbMarkFileExists("abcde1234", '\\'), 0);
  EXPECT_TRUE(Opens("ABCDE9999"));
  // This name hashes to 32767, which has no bit and always counts as present.
  dir_.Write("patch/MOOY5678.TXT", "always");
  EXPECT_TRUE(Opens("MOOY5678.TXT"));

  // Entries of the data file are found whatever the bitmap says; a patch file whose bit is set
  // still hides its entry.
  platform::DbFile* text = platform::DbOpen("TEXT.TXT", "rb");
  ASSERT_NE(text, nullptr);
  // The patch copy starts with 'p' and the entry with 'A', so one byte tells which of them was
  // opened.
  EXPECT_EQ(platform::DbGetc(text), 'p');
  platform::DbFileClose(text);
  EXPECT_TRUE(Opens("WHOLE.DAT"));

  EXPECT_EQ(platform::DbInit(nullptr, nullptr, nullptr, 0), 1);
  EXPECT_EQ(platform::DbBuildExistenceBitmap(1), -1) << "no patch folder, no bitmap";
}

}  // namespace
