// Looking at and removing single paths without following links, and the old system's packed
// file times.
#include "os/file_system.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/temp_dir.h"

namespace os {
namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

// Gives every test a new temporary folder holding a folder with one file, a plain file, an empty
// folder, and two links, one to the folder and one to the file inside it. The links are the point
// of most checks: a call must either act on the link itself or follow it to the target, and the
// tests tell which by looking at both ends afterwards. The tests may delete and change entries
// freely, since SetUp builds the tree again for the next one.
class FileSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_.Write("outside/kept.txt", "kept");
    dir_.Write("file", "x");
    fs::create_directories(dir_.path() / "empty");
    fs::create_symlink(dir_.path() / "outside", dir_.path() / "folder-link");
    fs::create_symlink(dir_.path() / "outside/kept.txt", dir_.path() / "file-link");
  }
  TempDir dir_;
};

TEST_F(FileSystemTest, KindsSeeLinksAsLinks) {
  EXPECT_EQ(KindOfPath(dir_.Path("file")), PathKind::File);
  EXPECT_EQ(KindOfPath(dir_.Path("empty")), PathKind::Folder);
  EXPECT_EQ(KindOfPath(dir_.Path("folder-link")), PathKind::Link);
  EXPECT_EQ(KindOfPath(dir_.Path("file-link")), PathKind::Link);
  EXPECT_EQ(KindOfPath(dir_.Path("missing")), PathKind::Missing);
  EXPECT_FALSE(PathExists(dir_.Path("missing")));
}

TEST_F(FileSystemTest, RemovingALinkNeverTouchesItsTarget) {
  EXPECT_TRUE(RemoveFile(dir_.Path("file-link")));
  // A link to a folder is not a folder here, so it has to be removed with RemoveFile.
  EXPECT_FALSE(RemoveEmptyFolder(dir_.Path("folder-link")));
  EXPECT_TRUE(RemoveFile(dir_.Path("folder-link")));
  EXPECT_EQ(dir_.Read("outside/kept.txt"), "kept");
  EXPECT_FALSE(PathExists(dir_.Path("file-link")));
  EXPECT_FALSE(PathExists(dir_.Path("folder-link")));
}

TEST_F(FileSystemTest, OnlyEmptyFoldersAreRemovedAndFilesOnlyAsFiles) {
  // The folder still holds kept.txt, so removing it is refused.
  EXPECT_FALSE(RemoveEmptyFolder(dir_.Path("outside")));
  EXPECT_FALSE(RemoveEmptyFolder(dir_.Path("file")));
  EXPECT_FALSE(RemoveFile(dir_.Path("empty")));
  EXPECT_TRUE(RemoveEmptyFolder(dir_.Path("empty")));
  EXPECT_FALSE(PathExists(dir_.Path("empty")));
}

TEST_F(FileSystemTest, AddOwnerWriteClearsTheReadOnlyState) {
  // The write permission is taken away first, otherwise the later check would pass without the
  // call.
  fs::permissions(dir_.path() / "file", fs::perms::owner_write, fs::perm_options::remove);
  ASSERT_TRUE(AddOwnerWrite(dir_.Path("file")));
  EXPECT_NE(fs::status(dir_.path() / "file").permissions() & fs::perms::owner_write, fs::perms::none);
  EXPECT_TRUE(AddOwnerWrite(dir_.Path("file-link")));
  EXPECT_FALSE(AddOwnerWrite(dir_.Path("missing")));
}

TEST_F(FileSystemTest, ListFolderAndMakeFolders) {
  std::vector<std::string> names;
  ASSERT_TRUE(ListFolder(dir_.Path(""), &names));
  // The names are sorted and cover one level: kept.txt is missing and links appear under their own
  // names.
  EXPECT_EQ(names, (std::vector<std::string>{"empty", "file", "file-link", "folder-link", "outside"}));
  EXPECT_FALSE(ListFolder(dir_.Path("missing"), &names));
  ASSERT_TRUE(MakeFolders(dir_.Path("a/b/c")));
  EXPECT_EQ(KindOfPath(dir_.Path("a/b/c")), PathKind::Folder);
  // Folders that already exist count as success, but a plain file in the middle of the path does
  // not.
  EXPECT_TRUE(MakeFolders(dir_.Path("a/b/c")));
  EXPECT_FALSE(MakeFolders(dir_.Path("file/below")));
}

TEST_F(FileSystemTest, ResolvedPathFollowsLinks) {
  // Both sides are resolved, so a link in the path of the temporary folder itself cannot make them
  // differ.
  EXPECT_EQ(ResolvedPath(dir_.Path("file-link")), ResolvedPath(dir_.Path("outside/kept.txt")));
  EXPECT_EQ(ResolvedPath(dir_.Path("missing")), "");
}

TEST(DosDateTime, PacksTheLocalTimeWithTwoSecondSteps) {
  std::time_t time = 1000000001;  // 2001-09-09 in every time zone
  std::tm local = *std::localtime(&time);
  // tm_year counts from 1900 and the packed year from 1980, hence the 80; tm_mon starts at 0 and
  // the packed month at 1. Seconds are halved to fit: 41 and 40 both give 20.
  uint32_t expected = (static_cast<uint32_t>(local.tm_year - 80) << 25) |
                      (static_cast<uint32_t>(local.tm_mon + 1) << 21) |
                      (static_cast<uint32_t>(local.tm_mday) << 16) |
                      (static_cast<uint32_t>(local.tm_hour) << 11) |
                      (static_cast<uint32_t>(local.tm_min) << 5) |
                      static_cast<uint32_t>(local.tm_sec / 2);
  EXPECT_EQ(DosDateTime(time), expected);
  EXPECT_EQ(DosDateTime(time), DosDateTime(time - 1)) << "01 and 00 seconds share a step";
  EXPECT_EQ(DosDateTime(0 - 400 * 86400), std::nullopt) << "before 1980";
}

TEST_F(FileSystemTest, DosFileAgeIsTheLinksOwnTime) {
  // The target is made 400 days old while the link was created just now, so equal ages would mean
  // that the link was followed.
  fs::last_write_time(dir_.path() / "outside/kept.txt", fs::file_time_type::clock::now() - std::chrono::hours(24 * 400));
  std::optional<uint32_t> link = DosFileAge(dir_.Path("file-link"));
  ASSERT_TRUE(link.has_value());
  EXPECT_NE(link, DosFileAge(dir_.Path("outside/kept.txt")));
  EXPECT_EQ(DosFileAge(dir_.Path("missing")), std::nullopt);
}

}  // namespace
}  // namespace os
