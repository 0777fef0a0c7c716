// Whole-file reads that refuse what is no regular file, and replacements that never leave a
// half-written or re-permissioned file behind.
#include "os/whole_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <csignal>

#include <sys/resource.h>

#include "tests/support/temp_dir.h"

namespace os {
namespace {

namespace fs = std::filesystem;

// These tests check the whole-file helpers against a real file system, each in a temporary
// directory of its own. They look at the result a call returns and then at what is left on disk:
// the target, the temporary name beside it and whatever a symbolic link points to. Failing calls
// matter as much as successful ones, since they must leave the caller's buffer and the existing
// entries as they were.
TEST(WholeFile, OnlyAPathWithNothingThereIsMissing) {
  testing_support::TempDir dir;
  dir.Write("file", "x");
  fs::create_symlink(dir.Path("nowhere"), dir.Path("dangling"));
  // A link to itself cannot be resolved, which is a different error from finding nothing, so it
  // must not count as missing.
  fs::create_symlink(dir.Path("loop"), dir.Path("loop"));
  EXPECT_TRUE(PathIsMissing(dir.Path("absent")));
  EXPECT_TRUE(PathIsMissing(dir.Path("dangling")));
  EXPECT_FALSE(PathIsMissing(dir.Path("file")));
  EXPECT_FALSE(PathIsMissing(dir.Path("loop")));
  EXPECT_FALSE(PathIsMissing(dir.path().string()));
}

TEST(WholeFile, ReadsOnlyARegularFileWithinTheLimit) {
  testing_support::TempDir dir;
  dir.Write("file", "12345");
  std::string bytes = "unchanged";
  // The file holds five bytes, so a limit of 4 refuses it while the limit of 5 below accepts it:
  // the limit is inclusive.
  EXPECT_FALSE(ReadRegularFile(dir.Path("file"), 4, &bytes));
  EXPECT_FALSE(ReadRegularFile(dir.path().string(), 100, &bytes));
  EXPECT_FALSE(ReadRegularFile(dir.Path("absent"), 100, &bytes));
  EXPECT_EQ(bytes, "unchanged");
  ASSERT_TRUE(ReadRegularFile(dir.Path("file"), 5, &bytes));
  EXPECT_EQ(bytes, "12345");
}

TEST(WholeFile, ReplaceMakesOrReplacesTheFileAndNothingElse) {
  testing_support::TempDir dir;
  const std::string file = dir.Path("settings");
  ASSERT_TRUE(ReplaceFile(file, "first"));
  EXPECT_EQ(dir.Read("settings"), "first");

  // A link planted at the temporary name is replaced, not written through.
  dir.Write("elsewhere", "keep");
  fs::create_symlink(dir.Path("elsewhere"), file + ".tmp");
  ASSERT_TRUE(ReplaceFile(file, "second"));
  EXPECT_EQ(dir.Read("settings"), "second");
  EXPECT_EQ(dir.Read("elsewhere"), "keep");
  // symlink_status does not follow links, so even a dangling link left at the temporary name would
  // be noticed.
  EXPECT_FALSE(fs::exists(fs::symlink_status(file + ".tmp")));

  fs::create_directory(dir.Path("folder"));
  EXPECT_FALSE(ReplaceFile(dir.Path("folder"), "x"));
  EXPECT_TRUE(fs::is_directory(dir.Path("folder")));
  // A refused replacement must also clear away its temporary file.
  EXPECT_FALSE(fs::exists(dir.Path("folder.tmp")));
}

TEST(WholeFile, CreateNewMakesOnlyAFileThatIsNotThere) {
  testing_support::TempDir dir;
  EXPECT_EQ(CreateNewFile(dir.Path("new"), "bytes"), NewFileResult::kCreated);
  EXPECT_EQ(dir.Read("new"), "bytes");
  EXPECT_EQ(CreateNewFile(dir.Path("new"), "other"), NewFileResult::kExists);
  EXPECT_EQ(dir.Read("new"), "bytes");
  // A dangling link is something there: it is neither followed nor replaced.
  fs::create_symlink(dir.Path("target"), dir.Path("link"));
  EXPECT_EQ(CreateNewFile(dir.Path("link"), "x"), NewFileResult::kExists);
  EXPECT_FALSE(fs::exists(dir.Path("target")));
  EXPECT_EQ(CreateNewFile(dir.Path("absent/new"), "x"), NewFileResult::kFailed);
}

TEST(WholeFile, CreateNewRemovesAFileItCouldNotWriteWhole) {
  testing_support::TempDir dir;
  // A file size limit makes the write fail part of the way.
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit small = saved;
  // Only the soft limit is lowered, so the saved value can be restored without privileges. Of the
  // ten bytes, four fit.
  small.rlim_cur = 4;
  // Unless ignored, SIGXFSZ would end the test process instead of letting the write report an
  // error.
  void (*oldHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const NewFileResult result = CreateNewFile(dir.Path("big"), "0123456789");
  // The limit applies to the whole process, so it is lifted before the expectations, whose own
  // output may go to a file.
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(result, NewFileResult::kFailed);
  EXPECT_FALSE(fs::exists(dir.Path("big")));
}

}  // namespace
}  // namespace os
