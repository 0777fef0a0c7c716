// Tests of the ripple kernels.
#include "platform/blit_ripple.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace platform {
namespace {

// The fixture sets up a small pond: two height buffers, a source picture and an output picture,
// joined by a RippleArea that points at the fixture's own members. A step writes the buffer that
// selector_ names from the other one and updates active_, the inclusive rectangle of moving
// pixels. Rendering then shows the source shifted by the slopes within that rectangle. Since the
// area holds pointers, tests change the active rectangle, selector and heights directly between
// calls.
class Ripple : public testing::Test {
 protected:
  static constexpr int kWidth = 21;
  static constexpr int kHeight = 17;
  // Each row has one border element on either side, and there is a border row above and below.
  // That makes 23 elements a row and 23 * 19 = 437 a buffer.
  static constexpr int kStride = kWidth + 2;
  static constexpr uint32_t kDistance = kStride * (kHeight + 2);

  void SetUp() override {
    heights_.assign(2 * kDistance, 0);
    output_.assign(kWidth * kHeight, 0);
    for (int i = 0; i < kWidth * kHeight; ++i) {
      // Each source pixel holds its own index, so an output pixel tells which source position it
      // was taken from.
      source_.push_back(static_cast<uint16_t>(i));
    }
    area_.active = &active_;
    area_.width = kWidth;
    area_.height = kHeight;
    area_.pixelCount = kWidth * kHeight;
    area_.selector = &selector_;
    area_.distance = kDistance;
    area_.heights = heights_.data();
    area_.stride = kStride;
    area_.output1 = output_.data();
    area_.outputPitch = kWidth;
    area_.source1 = source_.data();
    area_.dampingShift = &damping_;
  }

  // Coordinates from -1 up to the width or height are valid and reach the border. Pixel 0,0 of
  // buffer 0 is element 23 + 1 = 24.
  int16_t& Height(int buffer, int x, int y) {
    return heights_[buffer * kDistance + (y + 1) * kStride + x + 1];
  }

  // One step writing buffer `selector_`, then the other buffer's turn.
  void Step() {
    RippleStep(area_);
    selector_ ^= 1;
  }

  std::vector<int16_t> heights_;
  std::vector<uint16_t> output_;
  std::vector<uint16_t> source_;
  // The empty rectangle has its minimum above its maximum, so extending it by a first point gives
  // just that point.
  Rect active_ = {32767, 32767, 0, 0};
  uint8_t selector_ = 0;
  uint8_t damping_ = 4;
  RippleArea area_;
};

TEST_F(Ripple, StillWaterStaysStillAndLeavesTheActiveRectangleEmpty) {
  // The whole area starts out active, so the empty result has to come from the step itself.
  active_ = {0, 0, kWidth - 1, kHeight - 1};
  RippleStep(area_);
  EXPECT_EQ(active_, (Rect{32767, 32767, 0, 0}));
  EXPECT_EQ(heights_, std::vector<int16_t>(2 * kDistance, 0));
  RippleStep(area_);
  EXPECT_EQ(active_, (Rect{32767, 32767, 0, 0}));
}

TEST_F(Ripple, AnImpulseSpreadsSymmetricallyOnePixelAStep) {
  const int cx = 10, cy = 8;
  Height(1, cx, cy) = 4000;  // the buffer the first step reads
  active_ = {cx, cy, cx, cy};
  // Six steps from 10,8 reach columns 4 to 16 and rows 2 to 14, so the edges of the area do not
  // yet clip the spread.
  for (int step = 1; step <= 6; ++step) {
    SCOPED_TRACE(testing::Message() << "step " << step);
    // Step flips the selector, so the buffer being written is noted first.
    const int written = selector_;
    Step();
    EXPECT_EQ(active_, (Rect{cx - step, cy - step, cx + step, cy + step}));
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const int16_t h = Height(written, x, y);
        if (std::abs(x - cx) > step || std::abs(y - cy) > step) {
          ASSERT_EQ(h, 0) << x << "," << y;
        } else {
          ASSERT_EQ(h, Height(written, 2 * cx - x, y)) << x << "," << y;
          ASSERT_EQ(h, Height(written, x, 2 * cy - y)) << x << "," << y;
        }
      }
    }
  }
  // The ripple never reaches into the border elements around the buffers.
  for (int buffer = 0; buffer < 2; ++buffer) {
    for (int x = -1; x <= kWidth; ++x) {
      EXPECT_EQ(Height(buffer, x, -1), 0);
      EXPECT_EQ(Height(buffer, x, kHeight), 0);
    }
  }
}

TEST_F(Ripple, ExcludedPixelsNeverMoveAndAWallStopsTheRipple) {
  std::vector<uint8_t> mask(kWidth * kHeight, 1);
  for (int y = 0; y < kHeight; ++y) {
    mask[y * kWidth + 12] = 0;  // a wall at column 12
  }
  area_.mask = mask.data();
  Height(1, 10, 8) = 4000;
  active_ = {10, 8, 10, 8};
  // At one pixel a step, eight steps would carry the impulse well past column 12 if the wall did
  // not hold.
  for (int step = 0; step < 8; ++step) {
    Step();
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 12; x < kWidth; ++x) {
        ASSERT_EQ(Height(0, x, y), 0) << x << "," << y;
        ASSERT_EQ(Height(1, x, y), 0) << x << "," << y;
      }
    }
  }
  // Either buffer may hold the movement beside the wall, so one nonzero height is enough.
  EXPECT_NE(Height(0, 11, 8) | Height(1, 11, 8), 0);
}

TEST_F(Ripple, RenderShowsTheSourceDisplacedByTheSlope) {
  std::vector<uint16_t> second(kWidth * kHeight, 0);
  std::vector<uint16_t> secondSource(kWidth * kHeight);
  for (int i = 0; i < kWidth * kHeight; ++i) {
    secondSource[i] = static_cast<uint16_t>(50000 + i);
  }
  area_.output2 = second.data();
  area_.source2 = secondSource.data();
  struct Case {
    int x, y;
    int16_t h;
    int expectedSource;
  };
  // A lone height among zeros is itself the slope in both directions, and 16 moves the lookup by
  // 2. At 3,3 the source index goes from 66 to 66 + 2 + 42 = 110.
  const Case cases[] = {
      {3, 3, 16, 3 * kWidth + 3 + 2 + 2 * kWidth},           // slopes of 16 move 2 right and 2 down
      {5, 4, -16, 4 * kWidth + 5 - 2 - 2 * kWidth},          // arithmetic shifts round down
      {0, 0, -800, 0},                                       // kept at the first pixel
      {kWidth - 2, kHeight - 2, 800, kWidth * kHeight - 1},  // and at the last
      {7, 7, 7, 7 * kWidth + 7},                             // too small a slope to move
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    heights_.assign(heights_.size(), 0);
    Height(0, c.x, c.y) = c.h;
    active_ = {c.x, c.y, c.x, c.y};
    RippleRender(area_);
    EXPECT_EQ(output_[c.y * kWidth + c.x], source_[c.expectedSource]);
    EXPECT_EQ(second[c.y * kWidth + c.x], secondSource[c.expectedSource]);
  }
}

TEST_F(Ripple, RenderDrawsOnlyTheActiveRectangle) {
  // The source values stop at 356, so 0xFFFF marks pixels that were not drawn.
  output_.assign(output_.size(), 0xFFFF);
  active_ = {2, 3, 4, 5};
  RippleRender(area_);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const bool inside = x >= 2 && x <= 4 && y >= 3 && y <= 5;
      ASSERT_EQ(output_[y * kWidth + x], inside ? source_[y * kWidth + x] : 0xFFFF)
          << x << "," << y;
    }
  }
  active_ = {32767, 32767, 0, 0};
  output_.assign(output_.size(), 0xFFFF);
  RippleRender(area_);
  EXPECT_EQ(output_, std::vector<uint16_t>(output_.size(), 0xFFFF));
}

}  // namespace
}  // namespace platform
