// Water ripples: drops into the height field, the mask, the 40 ms step on the virtual clock, the
// waves dying out, the tuning keys and their limits.
#include "screen/ripple_area.h"

#include <gtest/gtest.h>

#include <vector>

#include "os/ticks.h"
#include "tests/screen/widget_fixture.h"

namespace screen {
namespace {

constexpr int kSize = 32;

// A 40 x 40 picture of distinct pixels with the area at (4, 4).
class RippleAreaTest : public test_support::WidgetTest {
 protected:
  // The values i * 7 + 1 run from 1 to 11194 without wrapping, so each pixel is unique and one
  // restored from the wrong place would show. The area covers columns and rows 4 to 35, which
  // leaves a border of four pixels on each side.
  void SetUp() override {
    WidgetTest::SetUp();
    for (size_t i = 0; i < picture_.size(); ++i) {
      picture_[i] = static_cast<uint16_t>(i * 7 + 1);
    }
    ASSERT_TRUE(area_.Attach(Target(), nullptr, 4, 4, kSize, kSize));
  }
  // The edges are inclusive: 0 to 39 for 40 pixels. picture_ keeps ownership and must not be
  // resized while the area is attached, because later steps draw into it without being handed it
  // again.
  WindowRect Target() { return {0, 0, 39, 39, 40, -1, picture_.data()}; }
  int64_t Sum() const {
    int64_t sum = 0;
    for (int y = 0; y < kSize; ++y) {
      for (int x = 0; x < kSize; ++x) {
        sum += area_.HeightAt(x, y);
      }
    }
    return sum;
  }
  int NonZero() const {
    int count = 0;
    for (int y = 0; y < kSize; ++y) {
      for (int x = 0; x < kSize; ++x) {
        count += area_.HeightAt(x, y) != 0 ? 1 : 0;
      }
    }
    return count;
  }
  // One call of the owner's loop, 41 ms after the last.
  int Step(int x = -1, int y = -1, int buttons = 0, int key = 0) {
    // The clock moves before the call, and by 41 because a step needs more than 40 ms since the
    // last one. The position is in the picture, not the area, so (20, 20) is cell (16, 16).
    clock_.clock().Advance(41);
    return area_.HandleKey(x, y, buttons, key);
  }

  // Declared ahead of area_, so time is virtual before the area is constructed and until after it
  // is destroyed.
  os::ScopedVirtualClock clock_{1000};
  // The parentheses matter: braces around 40 * 40 would make a vector of one element with that
  // value.
  std::vector<uint16_t> picture_ = std::vector<uint16_t>(40 * 40);
  RippleArea area_;
};

// A radius of 2 raises the 3 x 3 cells around the centre, 9 x 400 = 3600, while the bounds run
// from centre - 2 to centre + 1. At (0, 0) only the cells with coordinates 0 and 1 exist, hence 4
// more, and the drop of radius 0 adds none.
TEST_F(RippleAreaTest, ADropRaisesTheDiscInsideItsRadiusAndMarksItsSquareMoving) {
  area_.AddDrop(16, 16, 2, 400);
  EXPECT_EQ(NonZero(), 9);
  EXPECT_EQ(Sum(), 3600);
  EXPECT_EQ(area_.dirtyBounds(), (platform::Rect{14, 14, 17, 17}));
  area_.AddDrop(0, 0, 2, 400);
  EXPECT_EQ(area_.dirtyBounds(), (platform::Rect{0, 0, 17, 17})) << "held inside the area";
  area_.AddDrop(10, 10, 0, 400);
  EXPECT_EQ(NonZero(), 9 + 4);
}

TEST_F(RippleAreaTest, AMaskKeepsDropsToItsWater) {
  std::vector<uint8_t> pixels(kSize * kSize, 3);
  pixels[16 * kSize + 16] = 0;  // a dry pixel; palette entry 0 is black
  std::vector<uint8_t> palette = test_support::DistinctPalette();
  palette[0] = palette[1] = palette[2] = 0;
  tools::ResourceFileWriter file;
  file.Add("LVDMASK", core::kResourceKindPalettePicture,
           tools::WritePalettePicture(0, 0, kSize, kSize, palette, pixels));
  OpenResources(std::move(file));
  area_.SetMask(3309);  // "LVDMASK"
  area_.AddDrop(16, 16, 2, 400);
  EXPECT_EQ(NonZero(), 0) << "a press on dry land makes no drop";
  // This drop covers columns 16 to 18 and rows 15 to 17, so it loses just the dry cell (16, 16) of
  // its nine.
  area_.AddDrop(17, 16, 2, 400);
  EXPECT_EQ(NonZero(), 8) << "the dry pixel stays dry";
  area_.SetMask(-1);
  area_.AddDrop(16, 16, 2, 400);
  EXPECT_GT(area_.HeightAt(16, 16), 0) << "no mask: all water";
}

TEST_F(RippleAreaTest, HoldingTheMouseStillMakesOneDrop) {
  area_.HandleKey(0, 0, 0, 'a');  // waves off, so the field stays as dropped
  ASSERT_FALSE(area_.wavesOn());
  area_.HandleKey(0, 0, 0, 'a');
  area_.HandleKey(0, 0, 0, 'a');
  ASSERT_FALSE(area_.wavesOn());
  // The strength is 200 here, so the "f" below is needed: the expected sum rests on nine cells of
  // 400 each.
  EXPECT_EQ(area_.strength(), 200);
  area_.HandleKey(0, 0, 0, 'h');
  area_.HandleKey(0, 0, 0, 'H');
  area_.HandleKey(0, 0, 0, 'f');  // start values back, waves stay off
  ASSERT_EQ(area_.strength(), 400);
  EXPECT_EQ(Step(20, 20, 4), 1);
  EXPECT_EQ(Step(20, 20, 4), 1);
  EXPECT_EQ(Sum(), 3600) << "not 7200";
  Step(20, 20, 0);
  Step(20, 20, 0);
  Step(20, 20, 0);
  EXPECT_EQ(NonZero(), 9) << "with waves off drops do not spread";
}

TEST_F(RippleAreaTest, WavesDieOutAndThenStepsStopRedrawing) {
  const std::vector<uint16_t> before = picture_;
  ASSERT_EQ(Step(20, 20, 1), 1);
  int calls = 1;
  // Bounds whose left exceeds their right are empty. The limit of 100 calls keeps the test from
  // hanging if the waves never settle.
  while (!(area_.dirtyBounds().left > area_.dirtyBounds().right) && calls < 100) {
    Step();
    ++calls;
  }
  EXPECT_LT(calls, 100) << "the bounds became empty";
  EXPECT_EQ(Step(), 1) << "the picture is drawn back once";
  EXPECT_EQ(area_.refreshRect(), (platform::Rect{4, 4, 35, 35}));
  EXPECT_EQ(Step(), 0);
  EXPECT_EQ(Step(), 0);
  EXPECT_EQ(Sum(), 0);
  EXPECT_EQ(picture_, before) << "the water is calm: the picture shows its background again";
}

TEST_F(RippleAreaTest, StepsAreAtLeast40MsApartAndRefreshWhatMoved) {
  EXPECT_EQ(Step(20, 20, 1), 1);
  EXPECT_EQ(area_.refreshRect(), (platform::Rect{18, 18, 21, 21}))
      << "the drop's square (14 to 17 of the area) in the picture";
  // The two calls answering 0 must not restart the wait: 39 + 1 + 1 = 41 ms are counted from the
  // step that drew.
  clock_.clock().Advance(39);
  EXPECT_EQ(area_.HandleKey(-1, -1, 0, 0), 0);
  clock_.clock().Advance(1);
  EXPECT_EQ(area_.HandleKey(-1, -1, 0, 0), 0) << "40 ms is not more than 40";
  clock_.clock().Advance(1);
  EXPECT_EQ(area_.HandleKey(-1, -1, 0, 0), 1);
}

TEST_F(RippleAreaTest, TuningKeysStayWithinTheirLimits) {
  for (int i = 0; i < 40; ++i) {
    area_.HandleKey(0, 0, 0, 'D');
  }
  EXPECT_EQ(area_.dampingShift(), RippleArea::kMaxDampingShift);
  for (int i = 0; i < 400; ++i) {
    area_.HandleKey(0, 0, 0, 'H');
    area_.HandleKey(0, 0, 0, 'R');
  }
  EXPECT_EQ(area_.strength(), RippleArea::kMaxStrength);
  EXPECT_EQ(area_.bigDrop(), 2 * kSize);
  area_.AddDrop(10, 10, 3, area_.strength());
  for (int i = 0; i < 10; ++i) {
    area_.AddDrop(10, 10, 3, area_.strength());
  }
  EXPECT_EQ(area_.HeightAt(10, 10), 32767) << "heights saturate";
  // Besides the start values this key also flattens the field, which still held the saturated
  // drop.
  area_.HandleKey(0, 0, 0, 'f');
  EXPECT_EQ(area_.dampingShift(), 3);
  EXPECT_EQ(area_.strength(), 400);
  EXPECT_EQ(area_.bigDrop(), 30);
  EXPECT_EQ(Sum(), 0);
}

TEST_F(RippleAreaTest, ADropReturnsTheDampingToTheDefaultTheKeysSet) {
  area_.HandleKey(0, 0, 0, 'D');
  area_.HandleKey(0, 0, 0, 'D');
  ASSERT_EQ(area_.dampingShift(), 5);
  Step(10, 10, 1);
  EXPECT_EQ(area_.dampingShift(), 5) << "the keys moved the default as well";
  area_.HandleKey(0, 0, 0, 'd');
  // Each press is at a new x, so it counts as a new drop and not as the mouse held still, which
  // would leave the damping untested.
  Step(12, 10, 1);
  EXPECT_EQ(area_.dampingShift(), 4);
  area_.HandleKey(0, 0, 0, 'f');
  Step(14, 10, 1);
  EXPECT_EQ(area_.dampingShift(), 3) << "\"f\" brings back the start values";
}

TEST_F(RippleAreaTest, AttachRefusesAnAreaOutsideItsPictures) {
  RippleArea other;
  // 10 + 31 = 41, one column more than the picture has.
  EXPECT_FALSE(other.Attach(Target(), nullptr, 10, 10, 31, 10));
  EXPECT_FALSE(other.Attach(Target(), nullptr, -1, 0, 10, 10));
  std::vector<uint16_t> small(20 * 20);
  const WindowRect second{0, 0, 19, 19, 40, -1, small.data()};
  EXPECT_FALSE(other.Attach(Target(), &second, 4, 4, 20, 20)) << "pitches differ";
  EXPECT_FALSE(other.attached());
  EXPECT_EQ(other.HandleKey(0, 0, 1, 0), 0);
}

}  // namespace
}  // namespace screen
