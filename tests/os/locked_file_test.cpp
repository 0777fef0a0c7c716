// Whole-file reads under a shared lock, atomic replacement and lock files.
#include "os/locked_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/temp_dir.h"

namespace os {
namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

TEST(ReadFileUnderSharedLock, ReadsARegularFileWhole) {
  TempDir dir;
  dir.Write("log", std::string("a\0b", 3));
  std::vector<uint8_t> bytes;
  ASSERT_EQ(ReadFileUnderSharedLock(dir.Path("log"), 3, &bytes), LockedReadResult::Ok);
  EXPECT_EQ(bytes, (std::vector<uint8_t>{'a', 0, 'b'}));
}

TEST(ReadFileUnderSharedLock, RefusesWhatIsNoPlainReadableFile) {
  TempDir dir;
  dir.Write("log", "1234");
  fs::create_directory(dir.path() / "folder");
  fs::create_symlink(dir.path() / "log", dir.path() / "link");
  struct Case {
    const char* name;
    size_t maxBytes;
    LockedReadResult result;
  };
  const Case cases[] = {
      {"folder", 100, LockedReadResult::NotRegularFile},
      {"link", 100, LockedReadResult::NotRegularFile},
      {"missing", 100, LockedReadResult::Failed},
      {"log", 3, LockedReadResult::TooLarge},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes{1};
    EXPECT_EQ(ReadFileUnderSharedLock(dir.Path(c.name), c.maxBytes, &bytes), c.result) << c.name;
    EXPECT_TRUE(bytes.empty()) << c.name;
  }
}

TEST(ReadFileUnderSharedLock, AFileLockedForWritingIsRefusedAtOnce) {
  TempDir dir;
  dir.Write("log", "1234");
  std::vector<uint8_t> bytes;
  {
    FileLock writer;
    ASSERT_TRUE(writer.Lock(dir.Path("log")));
    EXPECT_EQ(ReadFileUnderSharedLock(dir.Path("log"), 100, &bytes), LockedReadResult::Locked);
  }
  EXPECT_EQ(ReadFileUnderSharedLock(dir.Path("log"), 100, &bytes), LockedReadResult::Ok);
}

}  // namespace
}  // namespace os
