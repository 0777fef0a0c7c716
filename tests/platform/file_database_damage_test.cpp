// Damaged data files: the directory is checked when the database opens, packed data when an
// entry is opened or loaded; neither ever reads or writes out of bounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/file_database.h"
#include "tests/platform/data_file_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fixture = data_file_fixture;
using fixture::Bytes;
using testing_support::TempDir;

// The order matters: the tests address these entries by index, 0 for the plainly stored file, 1
// for the one packed as a whole and 2 for the one packed in blocks.
const std::vector<fixture::File>& Files() {
  static const std::vector<fixture::File> files = {
      {"", "STORED.BIN", 0x20, fixture::Text(500, 7)},
      {"", "WHOLE.DAT", 0x10, fixture::Text(3000, 8)},
      {"", "BLOCKS.BIN", 0x40, fixture::BlockContent()},
  };
  return files;
}

// Directory words are stored with the highest byte first, so 1 becomes 0, 0, 0, 1.
Bytes Be32(uint32_t value) {
  return {static_cast<uint8_t>(value >> 24), static_cast<uint8_t>(value >> 16),
          static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)};
}

class DamagedDataFileTest : public ::testing::Test {
 protected:
  // Writes a good file, keeps its bytes as the base for the damaged copies, and opens it once to
  // learn where each entry's data lies. The reset at the end leaves no database open for the test
  // itself.
  void SetUp() override {
    platform::DbResetModule();
    fixture::Write(dir_.Path("good.dat"), Files());
    std::string bytes = dir_.Read("good.dat");
    good_.assign(bytes.begin(), bytes.end());
    ASSERT_EQ(platform::DbInit(dir_.Path("good.dat").c_str(), nullptr, nullptr, 0), 0);
    for (const fixture::File& file : Files()) {
      platform::DbEntry entry;
      ASSERT_EQ(platform::DbFileInfo(file.name.c_str(), &entry), 0);
      // DbFileInfo answers a kind 8 above the stored one. EntryAt searches for the stored words,
      // so the difference is taken off here.
      entry.kind -= 8;
      entries_.push_back(entry);
    }
    platform::DbResetModule();
  }
  void TearDown() override { platform::DbResetModule(); }

  // Where the stored directory entry of file `index` lies in the good file.
  size_t EntryAt(size_t index) const {
    const platform::DbEntry& e = entries_[index];
    // Kind, offset, size and packed size lie next to each other in the file, so their 16 bytes
    // identify the entry. The pattern has to be present, since callers use the position without
    // checking it.
    Bytes pattern = fixture::Concat({Be32(e.kind), Be32(e.offset), Be32(e.size), Be32(e.packedSize)});
    auto at = std::search(good_.begin(), good_.end(), pattern.begin(), pattern.end());
    return static_cast<size_t>(at - good_.begin());
  }
  // A copy of the good file with words of a directory entry replaced (0 kind, 1 offset, 2 size,
  // 3 packed size).
  Bytes WithEntryWords(size_t index, std::initializer_list<std::pair<int, uint32_t>> words) const {
    Bytes bytes = good_;
    for (const auto& [word, value] : words) {
      Bytes be = Be32(value);
      // Word n starts 4 * n bytes into the entry, so the size, word 2, takes bytes 8 to 11.
      // EntryAt searches the good file, not the copy, so words already replaced do not hide the
      // entry.
      std::copy(be.begin(), be.end(),
                bytes.begin() + static_cast<std::ptrdiff_t>(EntryAt(index) + 4 * static_cast<size_t>(word)));
    }
    return bytes;
  }
  Bytes WithEntryWord(size_t index, int word, uint32_t value) const {
    return WithEntryWords(index, {{word, value}});
  }
  // Keeps the first `length` bytes, which must not exceed the size of the good file.
  Bytes Cut(size_t length) const { return Bytes(good_.begin(), good_.begin() + static_cast<std::ptrdiff_t>(length)); }

  TempDir dir_;
  Bytes good_;
  std::vector<platform::DbEntry> entries_;
};

TEST_F(DamagedDataFileTest, DamagedDirectoriesRefuseToOpen) {
  const uint32_t length = static_cast<uint32_t>(good_.size());
  const platform::DbEntry& whole = entries_[1];
  struct Case {
    const char* what;
    Bytes bytes;
  };
  Bytes capacityBelowCount = good_;
  // The list begins with its count, and the capacity follows in bytes 4 to 7. With the count left
  // alone, a capacity of 0 falls below it.
  std::fill_n(capacityBelowCount.begin() + 4, 4, 0);  // the folder list's capacity word
  // The offset 0xFFFFFFF0 checks that the sum of offset and packed size is not trusted in 32 bits:
  // with a packed size of 100 it would wrap round to 84 and seem to lie inside the file. The last
  // case is built by hand and ends after the file's name, where the entry's four words should
  // follow.
  const Case cases[] = {
      {"cut inside the folder list", Cut(10)},
      {"cut inside a file list", Cut(EntryAt(0) + 8)},
      {"cut inside the data", Cut(good_.size() - 10)},
      {"empty", {}},
      {"folder list capacity below its count", capacityBelowCount},
      {"an offset beyond the file", WithEntryWord(1, 1, length)},
      {"a packed size beyond the file", WithEntryWord(1, 3, length)},
      {"a huge offset that wraps", WithEntryWord(1, 1, 0xFFFFFFF0u)},
      {"a stored size beyond the file", WithEntryWord(0, 2, length)},
      {"a packed size that cannot decode to the size", WithEntryWord(1, 2, whole.packedSize * 9 + 1)},
      {"a block-packed size that cannot come from its blocks", WithEntryWord(2, 2, 0xFFFFFFFFu)},
      {"an unknown kind with a size beyond reason", WithEntryWords(1, {{0, 0x30}, {2, 0xFFFFFFFFu}})},
      {"a file list without entries",
       fixture::Concat({Be32(1), Be32(1), Be32(0), Be32(0), {0},  // the folder list: the root
                        Be32(1), Be32(1), Be32(0), Be32(0), {5, 'A', '.', 'T', 'X', 'T'}})},
  };
  for (const Case& c : cases) {
    dir_.Write("bad.dat", c.bytes);
    EXPECT_EQ(platform::DbInit(dir_.Path("bad.dat").c_str(), nullptr, nullptr, 0), -1) << c.what;
    // A refused file must not stay behind in the database list, which also lets the next case
    // start without a reset.
    EXPECT_EQ(platform::DbCount(), 0) << c.what;
  }
}

TEST_F(DamagedDataFileTest, DamagedEntriesFailToOpenOrLoad) {
  const platform::DbEntry& whole = entries_[1];
  const platform::DbEntry& blocks = entries_[2];
  // A block header is 16 bits, high byte first. Its top bit marks a stored block and the rest
  // gives the length of the body.
  auto withBlockHeader = [&](size_t at, uint16_t header) {
    Bytes bytes = good_;
    bytes[at] = static_cast<uint8_t>(header >> 8);
    bytes[at + 1] = static_cast<uint8_t>(header);
    return bytes;
  };
  // The second block is the stored one: its header follows the first block's body.
  size_t secondHeader = blocks.offset + 2 + (good_[blocks.offset] << 8 | good_[blocks.offset + 1]);
  struct Case {
    const char* what;
    Bytes bytes;
    const char* name;
    bool opens;  // packed-whole entries decode at open; block entries decode as they are read
    size_t readable;  // bytes DbRead still delivers
  };
  // Blocks before the damaged one stay readable, in units of 16384. A size raised by 16384 makes
  // the third block count as a full one, which its 7232 bytes are not, so two blocks remain. A
  // size of 30000 leaves 13616 for the second block, which holds 16384, so only the first remains.
  const Case cases[] = {
      {"LZSS that yields more than the size", WithEntryWord(1, 2, whole.size - 1), "WHOLE.DAT", false, 0},
      {"LZSS that yields less than the size", WithEntryWord(1, 2, whole.size + 1), "WHOLE.DAT", false, 0},
      {"a stored block claiming more than a block holds",
       withBlockHeader(blocks.offset, 0x8000 | 20000), "BLOCKS.BIN", true, 0},
      {"a stored block shorter than a block", withBlockHeader(secondHeader, 0x8000 | 100),
       "BLOCKS.BIN", true, 16384},
      {"an LZSS block that runs over its block",
       withBlockHeader(secondHeader, static_cast<uint16_t>(blocks.packedSize)), "BLOCKS.BIN", true, 16384},
      {"more blocks than were stored", WithEntryWord(2, 2, blocks.size + 16384), "BLOCKS.BIN", true, 32768},
      {"fewer bytes than the blocks hold", WithEntryWord(2, 2, 30000), "BLOCKS.BIN", true, 16384},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform::DbResetModule();
    dir_.Write("bad.dat", c.bytes);
    // The damage is such that the directory still passes its checks; it shows only when the packed
    // data is decoded.
    ASSERT_EQ(platform::DbInit(dir_.Path("bad.dat").c_str(), nullptr, nullptr, 0), 0);
    platform::DbEntry entry;
    ASSERT_EQ(platform::DbFileInfo(c.name, &entry), 0);
    Bytes buffer(entry.size);
    // Loading needs the whole content, so it fails even where opening succeeds.
    EXPECT_EQ(platform::DbLoadFile(c.name, buffer.data()), -1);
    platform::DbFile* file = platform::DbOpen(c.name, "rb");
    ASSERT_EQ(file != nullptr, c.opens);
    if (file == nullptr) continue;
    EXPECT_EQ(platform::DbRead(buffer.data(), 1, static_cast<int32_t>(buffer.size()), file),
              static_cast<int32_t>(c.readable));
    EXPECT_EQ(platform::DbGetc(file), -1);
    // The last byte lies in the part that cannot be decoded. The seek after it shows that a failed
    // read or seek does not spoil the handle: position 10 is still reachable when the first block
    // is good.
    EXPECT_EQ(platform::DbSeek(file, static_cast<int32_t>(entry.size) - 1, 0), -1);
    EXPECT_EQ(platform::DbSeek(file, 10, 0), c.readable > 10 ? 0 : -1);
  }
}

}  // namespace
