// Guarded blocks: their byte layout, the reports of damaged guards, and reallocation.
#include "platform/guarded_memory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/debug_output.h"

namespace platform {
namespace {

std::vector<std::string>& Reports() {
  static std::vector<std::string> reports;
  return reports;
}

int Record(const char* text) {
  Reports().push_back(text);
  return 0;
}

uint32_t WordAt(const uint8_t* at) {
  return at[0] | at[1] << 8 | at[2] << 16 | static_cast<uint32_t>(at[3]) << 24;
}

class GuardedMemoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Reports().clear();
    DebugOutputHook = Record;
  }
  void TearDown() override {
    DebugOutputHook = nullptr;
    GuardedSetHeap(nullptr);
  }
};

TEST_F(GuardedMemoryTest, AllocFive_HasSizeGuardsAndFill) {
  auto* block = static_cast<uint8_t*>(GuardedAlloc(5));
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(WordAt(block - 8), 17u);
  EXPECT_EQ(WordAt(block - 4), 0xFEEDFACEu);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(block[i], 0xCC);
  }
  EXPECT_EQ(WordAt(block + 5), 0xBEEFCAFEu);
  GuardedFree(block);
  EXPECT_TRUE(Reports().empty());
  EXPECT_EQ(GuardedAlloc(0), nullptr);
}

TEST_F(GuardedMemoryTest, DamagedGuards_AreReported) {
  auto* overrun = static_cast<uint8_t*>(GuardedAlloc(16));
  overrun[16] = 0;
  GuardedFree(overrun);
  ASSERT_EQ(Reports(), std::vector<std::string>{"Memory footer stomped.\n"});

  Reports().clear();
  auto* underrun = static_cast<uint8_t*>(GuardedAlloc(16));
  underrun[-1] = 0;
  // The stored size can no longer be trusted: the block is freed without reading through it.
  GuardedFree(underrun);
  EXPECT_EQ(Reports(), std::vector<std::string>{"Memory header stomped.\n"});
}

// A heap that gives every block 4 KiB more than asked but owns up only to what was asked, and
// keeps a released block until the test frees it: a stored size pointing a little past a block
// then reads and writes nothing that belongs to anyone else, and the slack can be looked at.
constexpr size_t kSlack = 4096;
std::map<void*, size_t>& AskedSizes() {
  static std::map<void*, size_t> sizes;
  return sizes;
}
void* SlackAlloc(size_t size) {
  void* block = std::malloc(size + kSlack);
  AskedSizes()[block] = size;
  return block;
}
void KeepReleased(void*) {}
size_t AskedSize(void* block) { return AskedSizes().at(block); }
const RawHeap kSlackHeap = {SlackAlloc, nullptr, KeepReleased, AskedSize};

TEST_F(GuardedMemoryTest, AStoredSizeBeyondTheBlockIsHeaderDamage) {
  struct Case {
    const RawHeap* heap;
    uint32_t damaged;  // the size word written over the block's own
  };
  const Case cases[] = {
      {&kSlackHeap, 16 + 12 + 64},
      {&kSlackHeap, 16 + 12 + kSlack},
      {nullptr, 0xFFFFFF00u},  // the run-time heap: this is far outside the block
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.damaged);
    Reports().clear();
    GuardedSetHeap(c.heap);
    auto* block = static_cast<uint8_t*>(GuardedAlloc(16));
    ASSERT_NE(block, nullptr);
    uint8_t* const slack = block + 16 + 4;
    std::vector<uint8_t> slackBefore;
    if (c.heap == &kSlackHeap) {
      slackBefore.assign(slack, slack + kSlack);
    }
    for (int i = 0; i < 4; ++i) {
      block[i - 8] = static_cast<uint8_t>(c.damaged >> (8 * i));
    }
    GuardedFree(block);
    EXPECT_EQ(Reports(), std::vector<std::string>{"Memory header stomped.\n"});
    if (c.heap == &kSlackHeap) {
      EXPECT_EQ(std::vector<uint8_t>(slack, slack + kSlack), slackBefore)
          << "nothing was filled past the block";
      AskedSizes().erase(block - 8);
      std::free(block - 8);
    }
  }
}

int refuseGrowth = 0;
void* MaybeRealloc(void* block, size_t size) { return refuseGrowth ? nullptr : std::realloc(block, size); }
const RawHeap kRefusingHeap = {std::malloc, MaybeRealloc, std::free, nullptr};

TEST_F(GuardedMemoryTest, Realloc_Table) {
  auto* fresh = static_cast<uint8_t*>(GuardedRealloc(nullptr, 8));
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(WordAt(fresh - 8), 20u);
  EXPECT_EQ(WordAt(fresh + 8), 0xBEEFCAFEu);

  std::memcpy(fresh, "abcdefgh", 8);
  auto* grown = static_cast<uint8_t*>(GuardedRealloc(fresh, 100));
  ASSERT_NE(grown, nullptr);
  EXPECT_EQ(std::memcmp(grown, "abcdefgh", 8), 0);
  EXPECT_EQ(WordAt(grown - 8), 112u);
  EXPECT_EQ(WordAt(grown + 100), 0xBEEFCAFEu) << "the footer moves behind the new end";

  GuardedSetHeap(&kRefusingHeap);
  refuseGrowth = 1;
  EXPECT_EQ(GuardedRealloc(grown, 1000), nullptr);
  EXPECT_EQ(Reports(), (std::vector<std::string>{"(Memory,206): ", "Realloc failure.\n"}));
  EXPECT_EQ(std::memcmp(grown, "abcdefgh", 8), 0) << "a refused resize keeps the old block";
  refuseGrowth = 0;

  EXPECT_EQ(GuardedRealloc(grown, 0), nullptr);
  EXPECT_EQ(GuardedRealloc(nullptr, 0), nullptr);
  EXPECT_EQ(Reports().size(), 2u) << "no guard was damaged along the way";
}

}  // namespace
}  // namespace platform
