/*
 * Checks that run-length frame sets shrink by a whole factor into sets that are still well formed.
 * The tests describe frames as lists of encoded rows, FrameSet lays them out as bytes,
 * BuildScaledFrameTable makes the copy, and RowOf or RleGetFrame reads it back. Halving is
 * compared with worked rows and headers, while random pictures are checked for their form at
 * factors 1, 2 and 4 and for equality at factor 1. The same shadow flag has to be passed at each
 * stage, since it decides the header's size and whether pixel bytes follow a run.
 */
#include "screen/scaled_frame_table.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/byte_order.h"
#include "platform/rle_frame_set.h"

namespace screen {
namespace {

using Bytes = std::vector<uint8_t>;

// The height goes into the header as given, while the row table gets one entry for each element of
// rows. The two must agree for a set that is meant to be well formed.
struct Frame {
  int16_t width;
  int16_t height;
  int16_t hotX;
  int16_t hotY;
  std::vector<Bytes> rows;  // encoded runs, without the row end
};

// A frame set laid out as the resources hold it; picture sets carry two spare header bytes.
Bytes FrameSet(const std::vector<Frame>& frames, bool shadow, uint16_t spare = 0) {
  Bytes out;
  platform::AppendLe16(&out, static_cast<uint16_t>(frames.size()));
  if (!shadow) {
    platform::AppendLe16(&out, spare);
  }
  const size_t table = out.size();
  // Space for the frame offsets is reserved first and filled in as each frame's start becomes
  // known. Offsets count from the start of the set, so the table begins at byte 2 for shadows and
  // at byte 4 for pictures.
  out.resize(table + 4 * frames.size());
  for (size_t i = 0; i < frames.size(); ++i) {
    const Frame& frame = frames[i];
    platform::StoreLe32(out.data() + table + 4 * i, static_cast<uint32_t>(out.size()));
    for (int16_t value : {frame.width, frame.height, frame.hotX, frame.hotY}) {
      platform::AppendLe16(&out, static_cast<uint16_t>(value));
    }
    const size_t rowTable = out.size();
    out.resize(rowTable + 4 * frame.rows.size());
    for (size_t r = 0; r < frame.rows.size(); ++r) {
      platform::StoreLe32(out.data() + rowTable + 4 * r, static_cast<uint32_t>(out.size()));
      out.insert(out.end(), frame.rows[r].begin(), frame.rows[r].end());
      out.push_back(platform::kRleRowEnd);
    }
  }
  return out;
}

Bytes Halve(const Bytes& set, bool shadow) {
  return BuildScaledFrameTable(set.data(), set.size(), shadow, 2);
}

// The runs of row `row` of frame `index`, without the row end.
Bytes RowOf(const Bytes& set, bool shadow, int index, int row) {
  const int kind = shadow ? platform::kRleKindShadow : platform::kRleKindUnit;
  platform::RleFrame frame;
  EXPECT_TRUE(platform::RleGetFrame(set.data(), set.size(), kind, index, &frame));
  const uint8_t* at = set.data() + platform::LoadLe32(frame.rowOffsets + 4 * row);
  Bytes runs;
  // The scan looks at single bytes and does not step over runs, so rows read through here must not
  // hold a pixel, skip or length equal to the row end.
  while (*at != platform::kRleRowEnd) {
    runs.push_back(*at++);
  }
  return runs;
}

TEST(ScaledFrameTable, HalvedPictureRowsKeepTheSampledPixels) {
  struct Case {
    const char* what;
    Bytes row;
    Bytes halved;
  };
  // The lengths follow a running count that starts at 1 and carries its remainder. For the first
  // row (1 + 5) / 2 = 3 pixels. In the second, the skip gives (1 + 1) / 2 = 1 and the run of 1
  // gives 0; its width then makes the next run's length (1 + 4) / 2 = 2.
  const Case cases[] = {
      {"a first run of 5 takes pixels 0, 1 and 3", {0, 5, 10, 11, 12, 13, 14}, {0, 3, 10, 11, 13}},
      {"a run of 1 after a skip of 1 covers nothing and its width is carried",
       {1, 1, 20, 0, 4, 30, 31, 32, 33},
       {1, 2, 30, 31}},
      {"after an odd skip the samples start one pixel in", {1, 4, 40, 41, 42, 43}, {1, 2, 41, 42}},
      {"an empty row stays empty", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Bytes halved = Halve(FrameSet({{16, 1, 0, 0, {c.row}}}, false), false);
    ASSERT_FALSE(halved.empty());
    EXPECT_EQ(RowOf(halved, false, 0, 0), c.halved);
  }
}

TEST(ScaledFrameTable, FrameHeadersAreHalvedAndEverySecondRowKept) {
  const Bytes set = FrameSet({{5, 3, 3, -3, {{0, 1, 1}, {0, 1, 2}, {0, 1, 3}}},
                              {4, 2, 1, 1, {{0, 2, 7, 8}, {0, 2, 9, 9}}},
                              {5, 3, 3, 3, {{0, 1, 1}, {0, 1, 2}, {0, 1, 3}}}},
                             false, 0xBEEF);
  const Bytes halved = Halve(set, false);
  ASSERT_EQ(platform::RleCheckFrameSet(halved.data(), halved.size(), platform::kRleKindUnit),
            nullptr);
  EXPECT_EQ(platform::LoadLe16(halved.data()), 3);
  EXPECT_EQ(platform::LoadLe16(halved.data() + 2), 0xBEEF);  // the spare header word is kept
  struct Expected {
    int width, height, hotX, hotY;
  };
  // Sizes round up, hot spots truncate.
  const Expected expected[] = {{3, 2, 1, -1}, {2, 1, 0, 0}, {3, 2, 1, 1}};
  // Width 5 gives (5 + 1) / 2 = 3, and hot spot -3 gives -3 / 2 = -1, rounded towards zero and not
  // down to -2.
  for (int i = 0; i < 3; ++i) {
    platform::RleFrame frame;
    ASSERT_TRUE(
        platform::RleGetFrame(halved.data(), halved.size(), platform::kRleKindUnit, i, &frame));
    EXPECT_EQ(frame.width, expected[i].width);
    EXPECT_EQ(frame.height, expected[i].height);
    EXPECT_EQ(frame.hotX, expected[i].hotX);
    EXPECT_EQ(frame.hotY, expected[i].hotY);
  }
  EXPECT_EQ(RowOf(halved, false, 0, 0), (Bytes{0, 1, 1}));
  EXPECT_EQ(RowOf(halved, false, 0, 1), (Bytes{0, 1, 3}));  // source row 2
}

TEST(ScaledFrameTable, ShadowSetsHaveNoPixelBytes) {
  const Bytes set = FrameSet({{16, 2, 0, 0, {{0, 5, 1, 1}, {3, 3}}}}, true);
  const Bytes halved = Halve(set, true);
  ASSERT_EQ(platform::RleCheckFrameSet(halved.data(), halved.size(), platform::kRleKindShadow),
            nullptr);
  // The runs follow each other without pixels: the first gives (1 + 5) / 2 = 3 with nothing left
  // over, then the skip of 1 gives 0 and carries 1, so the last run is (1 + 1) / 2 = 1. The second
  // row is dropped by the halving.
  EXPECT_EQ(RowOf(halved, true, 0, 0), (Bytes{0, 3, 0, 1}));
}

TEST(ScaledFrameTable, SkipsGatheredOverDroppedRunsDoNotOverflowAByte) {
  // Long gaps are written as empty runs; dropped ones pile up more skip than a byte holds.
  Bytes row;
  for (int i = 0; i < 3; ++i) {
    row.insert(row.end(), {254, 0});
  }
  row.insert(row.end(), {10, 4, 1, 2, 3, 4});
  const Bytes halved = Halve(FrameSet({{800, 1, 0, 0, {row}}}, false), false);
  ASSERT_EQ(platform::RleCheckFrameSet(halved.data(), halved.size(), platform::kRleKindUnit),
            nullptr);
  const Bytes runs = RowOf(halved, false, 0, 0);
  int skip = 0;
  size_t at = 0;
  // Runs of length 0 carry no pixels, so two bytes lead to the next one. The total is 773 / 2 =
  // 386, more than one skip byte holds, so the copy must still spread it over several runs.
  while (runs[at + 1] == 0) {
    skip += runs[at];
    at += 2;
  }
  EXPECT_EQ(skip + runs[at], (1 + 3 * 254 + 10) / 2);
  EXPECT_EQ(runs[at + 1], 2);
}

TEST(ScaledFrameTable, DamagedSetsAndBadFactorsGiveNothing) {
  const Bytes good = FrameSet({{8, 2, 0, 0, {{0, 4, 1, 2, 3, 4}, {2, 2, 5, 6}}}}, false);
  EXPECT_TRUE(BuildScaledFrameTable(good.data(), good.size(), false, 3).empty());
  EXPECT_TRUE(BuildScaledFrameTable(good.data(), good.size(), false, 0).empty());
  // Each shorter prefix has to be refused, even the one that lacks just the last row end.
  for (size_t cut = 0; cut < good.size(); ++cut) {
    EXPECT_TRUE(BuildScaledFrameTable(good.data(), cut, false, 2).empty()) << cut;
  }
  // The run of 4 pixels does not fit the stated width of 3.
  const Bytes tooWide = FrameSet({{3, 1, 0, 0, {{0, 4, 1, 2, 3, 4}}}}, false);
  EXPECT_TRUE(Halve(tooWide, false).empty());
}

TEST(ScaledFrameTable, RandomSetsGiveWellFormedCopiesAtEveryFactor) {
  // The fixed seed gives the same sets on each run, so a reported round can be repeated.
  std::mt19937 random(7);
  for (int round = 0; round < 200; ++round) {
    std::vector<Frame> frames;
    const int count = 1 + static_cast<int>(random() % 3);
    for (int i = 0; i < count; ++i) {
      Frame frame{
          static_cast<int16_t>(random() % 70), static_cast<int16_t>(random() % 9), 0, 0, {}};
      for (int r = 0; r < frame.height; ++r) {
        Bytes row;
        int x = 0;
        for (;;) {
          const int skip = static_cast<int>(random() % 6);
          const int length = 1 + static_cast<int>(random() % 6);
          // Runs are added until one would pass the width, so a row is never too wide. A width of
          // 0 gives rows without runs, and a height of 0 gives no rows.
          if (x + skip + length > frame.width) {
            break;
          }
          row.push_back(static_cast<uint8_t>(skip));
          row.push_back(static_cast<uint8_t>(length));
          for (int p = 0; p < length; ++p) {
            // Any byte may come up, the row end's value included, so the copy is right only if
            // pixels are stepped over by the run's length.
            row.push_back(static_cast<uint8_t>(random()));
          }
          x += skip + length;
        }
        frame.rows.push_back(row);
      }
      frames.push_back(frame);
    }
    const Bytes set = FrameSet(frames, false);
    for (int factor : {1, 2, 4}) {
      const Bytes copy = BuildScaledFrameTable(set.data(), set.size(), false, factor);
      ASSERT_EQ(platform::RleCheckFrameSet(copy.data(), copy.size(), platform::kRleKindUnit),
                nullptr)
          << "round " << round << " factor " << factor;
    }
    // Equality can be asked for because the rows above hold no run of length 0.
    const Bytes same = BuildScaledFrameTable(set.data(), set.size(), false, 1);
    EXPECT_EQ(same, set);  // factor 1 re-encodes every non-empty run as it was
  }
}

}  // namespace
}  // namespace screen
