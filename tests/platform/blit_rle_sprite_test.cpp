// Tests of the run-length sprite blitters, in both 16-bit pixel formats.
#include "platform/blit_rle_sprite.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "platform/blit_target.h"
#include "platform/rle_frame_set.h"
#include "tools/rle_frame_writer.h"

namespace platform {
namespace {

struct PixelFormat {
  const char* name;
  uint16_t red, green, blue, half;
};
constexpr PixelFormat k565 = {"565", 0xF800, 0x07E0, 0x001F, 0x7BEF};
constexpr PixelFormat k555 = {"555", 0x7C00, 0x03E0, 0x001F, 0x3DEF};

// The placement's biased step for a source size drawn over a destination size of at least 2.
uint32_t BiasedStep(int source, int destination) {
  return static_cast<uint32_t>(((source << 16) - 65536) / (destination - 1) + 8);
}

constexpr uint16_t kBackground = 0xAAAA;

// Where and how a frame is drawn; the destination side is what the placement would compute.
struct Placement {
  uint32_t horizontalStep = 65544;
  uint32_t verticalStep = 65544;
  int firstRow = 0;
  int x = 0;  // drawing-target position of the first drawn pixel
  int y = 0;
  int leftCut = 0;
  int visibleWidth = 0;
  int rows = 0;
};

class SpriteBlit : public testing::Test {
 protected:
  static constexpr int kMargin = 8;
  static constexpr int kWidth = 360;
  static constexpr int kHeight = 48;
  static constexpr int kPitch = kWidth + 2 * kMargin;

  void SetUp() override {
    pixels_.assign(static_cast<size_t>(kPitch) * (kHeight + 2 * kMargin), kBackground);
    MapDrawTarget() = {pixels_.data() + kMargin * kPitch + kMargin, kPitch};
    for (int i = 0; i < 256; ++i) {
      table_[i] = static_cast<uint16_t>(0x0101 * i + 7);
    }
    table_[13] = 0;  // a transparent colour
  }
  void TearDown() override {
    MapDrawTarget() = {};
    GetSpriteBlitState() = {};
  }

  // Fills the blit state for frame `index` of `data`; the row offsets are found in the intact
  // set `layout` (which is `data` unless data is a damaged copy of it).
  void Place(const std::vector<uint8_t>& data, int kind, int index, const Placement& p,
             const PixelFormat& format = k565, const std::vector<uint8_t>* layout = nullptr) {
    const std::vector<uint8_t>& intact = layout != nullptr ? *layout : data;
    RleFrame frame;
    ASSERT_TRUE(RleGetFrame(intact.data(), intact.size(), kind, index, &frame));
    const size_t rowOffsets = static_cast<size_t>(frame.rowOffsets - intact.data());
    SpriteBlitState& s = GetSpriteBlitState();
    s = {};
    s.pictureBase = data.data();
    s.pictureSize = data.size();
    s.rowOffsets = data.data() + std::min(rowOffsets, data.size());
    s.frameWidth = frame.width;
    s.frameHeight = frame.height;
    s.horizontalStep = p.horizontalStep;
    s.verticalStep = p.verticalStep;
    s.firstRow = static_cast<uint16_t>(p.firstRow);
    s.destinationOffset = static_cast<uint32_t>(p.y * kPitch + p.x);
    s.leftCut = p.leftCut;
    s.visibleWidth = p.visibleWidth;
    s.rows = static_cast<uint16_t>(p.rows);
    s.colorTable = table_;
    s.halfMask = format.half;
    s.redMask = format.red;
    s.greenMask = format.green;
    s.blueMask = format.blue;
  }

  uint16_t& At(int x, int y) { return pixels_[(y + kMargin) * kPitch + x + kMargin]; }

  // What a naive scaler shows: destination column d of the scaled frame shows the source column
  // whose span (s, s + 1] holds d x step; column 0 shows column 0. `shade` turns a source pixel
  // and the background into the expected pixel, or answers -1 to leave the background.
  template <typename Shade>
  std::vector<uint16_t> Reference(const tools::RleFramePicture& picture, const Placement& p,
                                  Shade shade) {
    std::vector<uint16_t> expected = pixels_;
    for (int r = 0; r < p.rows; ++r) {
      const uint64_t sourceRow =
          (uint64_t{static_cast<uint32_t>(p.firstRow + r)} * p.verticalStep) >> 16;
      for (int k = 0; k < p.visibleWidth; ++k) {
        const uint64_t d = static_cast<uint64_t>(p.leftCut + k);
        const uint64_t sourceColumn = d == 0 ? 0 : (d * p.horizontalStep - 1) >> 16;
        if (sourceRow >= static_cast<uint64_t>(picture.height) ||
            sourceColumn >= static_cast<uint64_t>(picture.width)) {
          continue;
        }
        const uint8_t index = picture.pixels[sourceRow * picture.width + sourceColumn];
        uint16_t& out = expected[(p.y + r + kMargin) * kPitch + p.x + k + kMargin];
        const int shaded = index == 0 ? -1 : shade(index, out);
        if (shaded >= 0) {
          out = static_cast<uint16_t>(shaded);
        }
      }
    }
    return expected;
  }

  std::vector<uint16_t> pixels_;
  uint16_t table_[256];
};

tools::RleFramePicture RandomPicture(std::mt19937& random, int width, int height) {
  tools::RleFramePicture picture{
      static_cast<int16_t>(width), static_cast<int16_t>(height), 0, 0, {}};
  for (int i = 0; i < width * height; ++i) {
    picture.pixels.push_back(random() % 3 == 0 ? 0 : static_cast<uint8_t>(1 + random() % 255));
  }
  return picture;
}

TEST_F(SpriteBlit, UnitStepDrawsTheFramePixelForPixel) {
  tools::RleFramePicture small{6,
                               3,
                               0,
                               0,
                               {4, 5, 6, 0, 0, 0,   // a single run (0, 3)
                                0, 0, 13, 9, 0, 1,  // colour 13 is transparent
                                0, 0, 0, 0, 0, 0}};
  tools::RleFramePicture wide{300, 2, 0, 0, std::vector<uint8_t>(600, 0)};
  wide.pixels[0] = 1;
  wide.pixels[299] = 2;  // behind a gap longer than one skip byte holds
  wide.pixels[300 + 256] = 3;
  for (const auto& picture : {small, wide}) {
    SCOPED_TRACE(picture.width);
    SetUp();
    const std::vector<uint8_t> data = tools::WriteRleFrameSet({picture}, kRleKindUnit);
    const Placement p{BiasedStep(picture.width, picture.width),
                      BiasedStep(picture.height, picture.height),
                      0,
                      3,
                      2,
                      0,
                      picture.width,
                      picture.height};
    ASSERT_EQ(p.horizontalStep, 65544u);
    Place(data, kRleKindUnit, 0, p);
    BlitScaledRleSprite();
    std::vector<uint16_t> expected(pixels_.size(), kBackground);
    int drawn = 0;
    for (int y = 0; y < picture.height; ++y) {
      for (int x = 0; x < picture.width; ++x) {
        const uint16_t colour = table_[picture.pixels[y * picture.width + x]];
        if (picture.pixels[y * picture.width + x] != 0 && colour != 0) {
          expected[(2 + y + kMargin) * kPitch + 3 + x + kMargin] = colour;
          ++drawn;
        }
      }
    }
    EXPECT_EQ(pixels_, expected);
    EXPECT_GT(drawn, 2);
  }
}

// Scaling, the left cut, the visible width and the first row against the naive scaler, for the
// sprite and the shadow walk, at random sizes.
TEST_F(SpriteBlit, ScaledAndClippedFramesMatchANaiveScaler) {
  std::mt19937 random(2024);
  auto pick = [&random](int low, int high) {
    return low + static_cast<int>(random() % static_cast<unsigned>(high - low + 1));
  };
  for (int round = 0; round < 600; ++round) {
    SCOPED_TRACE(testing::Message() << "round " << round);
    const tools::RleFramePicture picture = RandomPicture(random, pick(1, 12), pick(1, 10));
    const int scaledWidth = pick(2, 40);
    const int scaledHeight = pick(2, 40);
    Placement p;
    p.horizontalStep = BiasedStep(picture.width, scaledWidth);
    p.verticalStep = BiasedStep(picture.height, scaledHeight);
    p.firstRow = pick(0, scaledHeight - 1);
    p.rows = pick(0, scaledHeight - p.firstRow);
    p.leftCut = pick(0, scaledWidth - 1);
    p.visibleWidth = pick(1, scaledWidth - p.leftCut);
    p.x = pick(0, 10);
    p.y = pick(0, 4);
    const bool shadow = round % 2 == 1;
    SetUp();
    std::vector<uint16_t> expected;
    if (shadow) {
      const std::vector<uint8_t> data = tools::WriteRleFrameSet({picture}, kRleKindShadow);
      Place(data, kRleKindShadow, 0, p);
      expected =
          Reference(picture, p, [](uint8_t, uint16_t under) { return (under >> 1) & k565.half; });
      BlitScaledRleShadow();
    } else {
      const std::vector<uint8_t> data = tools::WriteRleFrameSet({picture}, kRleKindUnit);
      Place(data, kRleKindUnit, 0, p);
      expected = Reference(picture, p, [this](uint8_t index, uint16_t) {
        return table_[index] == 0 ? -1 : int{table_[index]};
      });
      BlitScaledRleSprite();
    }
    ASSERT_EQ(pixels_, expected);
  }
}

// At the unit step the bias adds one source pixel every 8192 destination pixels, so destination
// pixel 8192 lands exactly on source position 8193: the end of the run 8185 .. 8192, whose last
// byte it shows. The run's other pixels take one byte each.
TEST_F(SpriteBlit, PixelLandingExactlyOnARunsEndShowsItsLastByte) {
  tools::RleFramePicture picture{8200, 1, 0, 0, std::vector<uint8_t>(8200, 0)};
  for (int x = 8185; x <= 8192; ++x) {
    picture.pixels[x] = static_cast<uint8_t>(x - 8100);
  }
  const std::vector<uint8_t> data = tools::WriteRleFrameSet({picture}, kRleKindUnit);
  for (const int leftCut : {8180, 8188}) {
    SCOPED_TRACE(leftCut);
    SetUp();
    const Placement p{BiasedStep(8200, 8200), 65544, 0, 4, 1, leftCut, 8200 - leftCut, 1};
    ASSERT_EQ(uint64_t{8192} * p.horizontalStep, uint64_t{8193} << 16);
    Place(data, kRleKindUnit, 0, p);
    const std::vector<uint16_t> expected = Reference(picture, p, [this](uint8_t index, uint16_t) {
      return table_[index] == 0 ? -1 : int{table_[index]};
    });
    BlitScaledRleSprite();
    ASSERT_EQ(pixels_, expected);
    EXPECT_EQ(At(4 + 8192 - leftCut, 1), table_[92]);
    EXPECT_EQ(At(4 + 8193 - leftCut, 1), kBackground);
  }
}

TEST_F(SpriteBlit, AlphaBlendsEachChannelRoundingDown) {
  struct Case {
    const PixelFormat& format;
    uint16_t destination, colour;
    uint8_t alpha;
    uint16_t expected;
  };
  const Case cases[] = {
      {k565, 0x1234, 0xFFFF, 0, 0x1234},    // alpha 0 keeps the destination
      {k565, 0xFFFF, 0x0000, 128, 0x7BEF},  // blue 31 -> 15: -15.5 rounds down
      {k565, 0x0000, 0xFFFF, 255, 0xF7DE},  // nearly the colour
      {k565, 0xFFFF, 0x0000, 255, 0x0000},  // colour 0 is drawn, not transparent
      {k555, 0x5555, 0x7FFF, 0, 0x5555},   {k555, 0x7FFF, 0x0000, 128, 0x3DEF},
      {k555, 0x0000, 0x7FFF, 255, 0x7BDE}, {k555, 0x7FFF, 0x0000, 255, 0x0000},
  };
  const tools::RleFramePicture picture{1, 1, 0, 0, {1}};
  const std::vector<uint8_t> data = tools::WriteRleFrameSet({picture}, kRleKindUnit);
  RleFrame frame;
  ASSERT_TRUE(RleGetFrame(data.data(), data.size(), kRleKindUnit, 0, &frame));
  const size_t pixelByte = (frame.rowOffsets[0] | frame.rowOffsets[1] << 8) + 2;
  ASSERT_EQ(data[pixelByte], 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.format.name << " alpha " << int{c.alpha} << " over " << c.destination);
    std::vector<uint8_t> alphaPlane(data.size(), 0xEE);
    alphaPlane[pixelByte] = c.alpha;
    table_[1] = c.colour;
    At(0, 0) = c.destination;
    Place(data, kRleKindUnit, 0, Placement{65544, 65544, 0, 0, 0, 0, 1, 1}, c.format);
    GetSpriteBlitState().alphaBase = alphaPlane.data();
    BlitScaledRleAlpha();
    EXPECT_EQ(At(0, 0), c.expected);
    EXPECT_EQ(At(1, 0), kBackground);
  }
}

TEST_F(SpriteBlit, ShadowHalvesEachChannel) {
  struct Case {
    const PixelFormat& format;
    uint16_t under, expected;
  };
  const Case cases[] = {{k565, 0xFFFF, 0x7BEF}, {k565, 0x1082, 0x0841}, {k565, 0x0821, 0x0000},
                        {k555, 0x7FFF, 0x3DEF}, {k555, 0x0842, 0x0421}, {k555, 0x0421, 0x0000}};
  const tools::RleFramePicture picture{3, 1, 0, 0, {0, 1, 0}};
  const std::vector<uint8_t> data = tools::WriteRleFrameSet({picture}, kRleKindShadow);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.format.name << " " << c.under);
    for (int x = 0; x < 3; ++x) {
      At(x, 0) = c.under;
    }
    Place(data, kRleKindShadow, 0, Placement{65544, 65544, 0, 0, 0, 0, 3, 1}, c.format);
    BlitScaledRleShadow();
    EXPECT_EQ(At(0, 0), c.under);
    EXPECT_EQ(At(1, 0), c.expected);
    EXPECT_EQ(At(2, 0), c.under);
  }
}

// A damaged frame must neither read past its data (the sanitizer build checks every read of
// these exactly sized copies) nor write outside the placement's rectangle.
TEST_F(SpriteBlit, DamagedFramesStayInsideTheirDataAndThePlacement) {
  std::mt19937 random(99);
  const tools::RleFramePicture picture = RandomPicture(random, 9, 6);
  const Placement p{BiasedStep(9, 20), BiasedStep(6, 14), 1, 4, 3, 2, 15, 12};
  for (int kind : {kRleKindUnit, kRleKindShadow}) {
    const std::vector<uint8_t> intact = tools::WriteRleFrameSet({picture}, kind);
    std::vector<std::vector<uint8_t>> damaged;
    for (size_t size = 0; size < intact.size(); ++size) {
      damaged.emplace_back(intact.begin(), intact.begin() + static_cast<ptrdiff_t>(size));
    }
    for (size_t at = 0; at < intact.size(); ++at) {
      for (uint8_t value : {uint8_t{0x00}, uint8_t{0x7F}, uint8_t{0xFE}, uint8_t{0xFF}}) {
        damaged.push_back(intact);
        damaged.back()[at] = value;
      }
    }
    for (const std::vector<uint8_t>& data : damaged) {
      SCOPED_TRACE(testing::Message() << "kind " << kind << " size " << data.size());
      SetUp();
      Place(data, kind, 0, p, k565, &intact);
      std::vector<uint8_t> alphaPlane(data.size(), 128);
      GetSpriteBlitState().alphaBase = alphaPlane.data();
      if (kind == kRleKindShadow) {
        BlitScaledRleShadow();
      } else {
        BlitScaledRleSprite();
        BlitScaledRleAlpha();
      }
      for (int y = -kMargin; y < kHeight + kMargin; ++y) {
        for (int x = -kMargin; x < kWidth + kMargin; ++x) {
          const bool inside = x >= p.x && x < p.x + p.visibleWidth && y >= p.y && y < p.y + p.rows;
          if (!inside) {
            ASSERT_EQ(At(x, y), kBackground) << x << "," << y;
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace platform
