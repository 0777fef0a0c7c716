// Whole-file reads under a shared lock, atomic replacement and lock files.
#include "os/locked_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "os/ticks.h"
#include "tests/support/temp_dir.h"

namespace os {
namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

TEST(ReadFileUnderSharedLock, ReadsARegularFileWhole) {
  TempDir dir;
  // The length is given because the text holds a zero byte, at which a plain C string would end.
  dir.Write("log", std::string("a\0b", 3));
  std::vector<uint8_t> bytes;
  // The limit is inclusive: a file of exactly 3 bytes passes with a limit of 3.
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
  // The link is refused although it leads to a readable file, and the 4 bytes of "log" are one too
  // many for a limit of 3.
  const Case cases[] = {
      {"folder", 100, LockedReadResult::NotRegularFile},
      {"link", 100, LockedReadResult::NotRegularFile},
      {"missing", 100, LockedReadResult::Failed},
      {"log", 3, LockedReadResult::TooLarge},
  };
  for (const Case& c : cases) {
    // One byte is put in beforehand to show that every refusal leaves the output empty.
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
    // The writer lives only in this block. Its destructor frees the lock, so the read after the
    // block succeeds.
    FileLock writer;
    ASSERT_EQ(writer.Lock(dir.Path("log"), 0), LockResult::Taken);
    EXPECT_EQ(ReadFileUnderSharedLock(dir.Path("log"), 100, &bytes), LockedReadResult::Locked);
  }
  EXPECT_EQ(ReadFileUnderSharedLock(dir.Path("log"), 100, &bytes), LockedReadResult::Ok);
}

// A clock on which the other holder lets go of the lock after a number of sleeps.
class ReleasingClock : public TimeSource {
 public:
  ReleasingClock(FileLock* holder, int sleepsUntilRelease)
      : holder_(holder), sleepsLeft_(sleepsUntilRelease) {}
  uint32_t NowMs() override { return now_; }
  void SleepMs(uint32_t ms) override {
    now_ += ms;
    // The count reaches zero exactly once. Later sleeps make it negative, so the holder is not
    // unlocked a second time.
    if (--sleepsLeft_ == 0) {
      holder_->Unlock();
    }
  }

 private:
  FileLock* holder_;
  int sleepsLeft_;
  uint32_t now_ = 1000;
};

TEST(FileLock, WaitsForAHolderThatLetsGoWithinTheTime) {
  TempDir dir;
  FileLock holder;
  ASSERT_EQ(holder.Lock(dir.Path("lock"), 0), LockResult::Taken);
  ReleasingClock clock(&holder, 3);
  SetTimeSource(&clock);
  FileLock waiter;
  // Tries at 0, 1 and 2 intervals find the lock taken. The third sleep frees it and uses up the
  // time, so one more try has to be made right at the limit.
  EXPECT_EQ(waiter.Lock(dir.Path("lock"), 3 * kFileLockRetryMs), LockResult::Taken)
      << "the third retry finds the lock free";
  EXPECT_EQ(clock.NowMs(), 1000 + 3 * kFileLockRetryMs);
  // The global time source must let go of the local clock before that is destroyed.
  SetTimeSource(nullptr);
  EXPECT_EQ(holder.Lock(dir.Path("lock"), 0), LockResult::Busy) << "now the waiter holds it";
}

TEST(FileLock, GivesUpOnAHolderThatKeepsTheLock) {
  TempDir dir;
  FileLock holder;
  ASSERT_EQ(holder.Lock(dir.Path("lock"), 0), LockResult::Taken);
  // Sleeping only moves the virtual clock, so the two seconds of waiting take no real time.
  ScopedVirtualClock clock(1000);
  FileLock waiter;
  EXPECT_EQ(waiter.Lock(dir.Path("lock"), 2000), LockResult::Busy);
  EXPECT_EQ(clock.clock().NowMs(), 1000 + 2000) << "it tried again until the time was up";
  // A folder that does not exist is a failure of its own kind, told apart from a lock that another
  // holder keeps.
  EXPECT_EQ(waiter.Lock(dir.Path("missing/lock"), 2000), LockResult::Failed);
  holder.Unlock();
  EXPECT_EQ(waiter.Lock(dir.Path("lock"), 0), LockResult::Taken);
}

}  // namespace
}  // namespace os
