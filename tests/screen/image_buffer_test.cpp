// ImageBuffer: grabbed from and drawn to targets without leaving them, made from sprites and from
// parts of run-length pictures, copied and laid over each other.
#include "screen/image_buffer.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "platform/window_manager.h"
#include "tests/screen/widget_fixture.h"

namespace screen {
namespace {

// Checks that ImageBuffer clips its copies to the target, the picture or the window buffer it
// works against. The grab and picture tests number their source pixels by position, so a single
// comparison shows which pixel was moved. Targets that must keep some pixels start from a fill
// value outside that numbering, which makes a stray write visible. The fixture tests go through
// opened resources and a real window, where the limits come from loaded data or from the window
// and not from a vector.
constexpr uint16_t kUntouched = 0xABCD;

TEST(ImageBuffer, GrabAndDrawKeepToTheTarget) {
  std::vector<uint16_t> buffer(8 * 6);
  std::iota(buffer.begin(), buffer.end(), 0);
  // The edges are inclusive: 0 to 7 and 0 to 5 describe the 8 by 6 vector, and the 8 after them is
  // the row pitch.
  const WindowRect target{0, 0, 7, 5, 8, -1, buffer.data()};
  ImageBuffer image(6, 4, 4, 4);  // hangs off the right and the bottom
  image.Grab(target);
  // A source pixel holds y * 8 + x, so image (0, 0), taken from (6, 4), is 38, and image (1, 1),
  // taken from the last pixel (7, 5), is 47.
  EXPECT_EQ(image.pixels()[0], 4 * 8 + 6);
  EXPECT_EQ(image.pixels()[1 * 4 + 1], 5 * 8 + 7);
  EXPECT_EQ(image.pixels()[2], 0) << "what lies outside the target is not read";

  std::vector<uint16_t> other(8 * 6, kUntouched);
  const WindowRect second{0, 0, 7, 5, 8, -1, other.data()};
  image.DrawAt(second, -1, -1);
  EXPECT_EQ(other[0], 5 * 8 + 7) << "image pixel (1, 1) lands at (0, 0), the rest hangs off";
  // At (-1, -1) the image covers columns and rows -1 to 2. The zeros at image (2, 1) and (1, 2)
  // are drawn like other colours, while column 3 and row 3 lie just beyond it.
  EXPECT_EQ(other[1], 0);
  EXPECT_EQ(other[8], 0);
  EXPECT_EQ(other[3], kUntouched);
  EXPECT_EQ(other[3 * 8], kUntouched);
  image.DrawAt(second, 7, 5);
  EXPECT_EQ(other[5 * 8 + 7], 4 * 8 + 6);

  std::vector<uint16_t> parts(8 * 6, kUntouched);
  const WindowRect third{0, 0, 7, 5, 8, -1, parts.data()};
  image.MoveTo(1, 1);
  // The part is x, y, width, height in image coordinates, and it keeps its offset from the image's
  // position: with the image at (1, 1), image pixel (1, 0) lands at (2, 1).
  image.DrawPart(third, {1, 0, 2, 2});
  EXPECT_EQ(parts[1 * 8 + 2], 4 * 8 + 7);
  EXPECT_EQ(parts[2 * 8 + 2], 5 * 8 + 7);
  EXPECT_EQ(parts[1 * 8 + 1], kUntouched) << "column 0 of the image is not in the part";
  EXPECT_EQ(parts[3 * 8 + 2], kUntouched) << "nor row 2";
}

TEST(ImageBuffer, CopiesTheCommonCornerAndLeavesOutTheKeyWhenLaidOver) {
  ImageBuffer under(0, 0, 3, 2);
  std::fill_n(under.pixels(), 6, 7);
  ImageBuffer over(0, 0, 2, 3);
  const uint16_t values[] = {5, 1, 5, 2, 3, 4};  // first pixel 5 is the key
  std::copy(std::begin(values), std::end(values), over.pixels());
  // The copy is taken before either CopyFrom, so both modes start from a 3 by 2 image of sevens.
  // The common corner is 2 by 2: the third row of the source and the third column of the
  // destination take no part.
  ImageBuffer keyed = under;
  keyed.CopyFrom(over, true);
  EXPECT_EQ(std::vector<uint16_t>(keyed.pixels(), keyed.pixels() + 6),
            (std::vector<uint16_t>{7, 1, 7, 7, 2, 7}));
  under.CopyFrom(over, false);
  EXPECT_EQ(std::vector<uint16_t>(under.pixels(), under.pixels() + 6),
            (std::vector<uint16_t>{5, 1, 7, 5, 2, 7}));
  under.Clear();
  EXPECT_EQ(under.pixels()[4], 0);
}

class ImageBufferFromResourceTest : public test_support::WidgetTest {};

TEST_F(ImageBufferFromResourceTest, SpritesTakeTheirHotSpotWhenAskedAndPicturesGiveTheirPart) {
  tools::ResourceFileWriter file;
  file.Add("LOADBAR", core::kResourceKindPicture, test_support::ColumnKnob(6, 3));  // hot spot 0, 0
  std::vector<uint8_t> pixels(5 * 4);
  std::iota(pixels.begin(), pixels.end(), 30);
  file.Add("DIALGPIC", core::kResourceKindPalettePicture,
           tools::WritePalettePicture(0, 0, 5, 4, test_support::DistinctPalette(), pixels));
  OpenResources(std::move(file));

  // The flag travels in the y argument and overrides the 7 given with it, while x stays an
  // ordinary coordinate.
  const std::unique_ptr<ImageBuffer> sprite = ImageBuffer::FromSprite(1544, 3, kUseHotSpot | 7);
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->x(), 3);
  EXPECT_EQ(sprite->y(), 0) << "the hot spot's y";
  EXPECT_EQ(sprite->width(), 6);
  EXPECT_EQ(sprite->pixels()[1], PixelOf(11));
  EXPECT_EQ(ImageBuffer::FromSprite(-1, 0, 0), nullptr);

  const std::optional<std::string> picture = core::LoadResourceText(3301);
  ASSERT_TRUE(picture.has_value());
  // The part spans columns 3 to 5 and rows 2 to 4 of a picture that ends at column 4 and row 3.
  // Its first pixel has index 30 + 2 * 5 + 3 = 43.
  const std::unique_ptr<ImageBuffer> part = ImageBuffer::FromRleImage(
      reinterpret_cast<const uint8_t*>(picture->data()), picture->size(), 3, 2, 3, 3);
  ASSERT_NE(part, nullptr);
  EXPECT_EQ(part->x(), 3);
  EXPECT_EQ(part->pixels()[0], PixelOf(30 + 2 * 5 + 3));
  EXPECT_EQ(part->pixels()[1], PixelOf(30 + 2 * 5 + 4));
  EXPECT_EQ(part->pixels()[2], 0) << "column 5 is past the picture";
  EXPECT_EQ(part->pixels()[2 * 3], 0) << "row 4 is past the picture";
}

TEST_F(ImageBufferFromResourceTest, AWindowsTargetIsBoundByItsBufferWhateverItsRectangleSays) {
  const int window = platform::WindowCreate(10, 10, 20, 10, 0, 0);
  uint16_t* buffer = platform::WindowGetBuffer(window);
  ASSERT_NE(buffer, nullptr);
  // A rectangle that claims more than the window holds, pointing at its (15, 5).
  const WindowRect target{15, 5, 100, 100, 20, window, buffer + 5 * 20 + 15};
  // The pointer sits at column 15, row 5 of a 20 by 10 window, which leaves 20 - 15 = 5 columns
  // and 10 - 5 = 5 rows, far less than the rectangle claims.
  const TargetSize size = WritableSize(target);
  EXPECT_EQ(size.width, 5);
  EXPECT_EQ(size.height, 5);
  ImageBuffer image(0, 0, 10, 10);
  std::fill_n(image.pixels(), 100, 0x7777);
  image.Draw(target);
  EXPECT_EQ(buffer[9 * 20 + 19], 0x7777);
  EXPECT_EQ(buffer[4 * 20 + 19], 0) << "rows above the pointer stay";
}

}  // namespace
}  // namespace screen
