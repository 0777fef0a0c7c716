// Windows of the game: sized by their background picture, centred on the screen or in a screen
// element, opened with the picture drawn in, and described by their drawing context.
#include "screen/window.h"

#include <gtest/gtest.h>

#include "platform/window_manager.h"
#include "screen/screen_layout.h"
#include "tests/screen/widget_fixture.h"

namespace screen {
namespace {

// The window asks for its picture by number while UseBackground stores it by name, so the two must
// stay a pair.
constexpr int kBackground = 3301;  // "DIALGPIC"
constexpr int kNoPicture = 3266;   // "HMNBKGND", left out of the file

class WindowTest : public test_support::WidgetTest {
 protected:
  // Builds a resource file whose one picture is filled with palette index 9 and opens it in place
  // of the archive before it. It has to run before the Window is made, because the window takes
  // its size from the picture.
  void UseBackground(int width, int height) {
    tools::ResourceFileWriter file;
    file.Add("DIALGPIC", core::kResourceKindPalettePicture, test_support::PlainBackground(width, height, 9));
    OpenResources(std::move(file));
  }
};

TEST_F(WindowTest, IsCentredOnTheScreenOrInAScreenElement) {
  struct Case {
    int width;
    int height;
    int element;  // -1: no element
    int x;
    int y;
  };
  // Positions are half the space left over, rounded down: (640 - 101) / 2 gives 269 and (480 - 51)
  // / 2 gives 214. In the map view the size is right minus left, 508 by 479, so 300 x 200 lands at
  // 131 + 104 = 235 and (479 - 200) / 2 = 139.
  const Case cases[] = {
      {160, 190, -1, 240, 145}, {160, 190, 0, 240, 145}, {101, 51, 0, 269, 214},
      {640, 480, 0, 0, 0},      {101, 51, kLayoutElements, 269, 214},  // no such element: the screen
      {300, 200, -1, 170, 140}, {300, 200, kMapViewElement, 235, 139},  // the map view (131, 0, 639, 479)
      {101, 51, kInfoAreaElement, 269, 214},  // an element empty in the layout: the screen
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " in " << c.element);
    UseBackground(c.width, c.height);
    Window window = c.element == -1 ? Window(kBackground) : Window(kBackground, c.element);
    EXPECT_EQ(window.x(), c.x);
    EXPECT_EQ(window.y(), c.y);
    EXPECT_EQ(window.width(), c.width);
    EXPECT_EQ(window.height(), c.height);
    EXPECT_EQ(window.id(), 0) << "no library window before Open";
  }
}

TEST_F(WindowTest, GetContextDescribesTheOpenWindowsPixels) {
  UseBackground(101, 51);
  Window window(kBackground, kWholeScreenElement);
  WindowRect before;
  window.GetContext(&before);
  EXPECT_EQ(before.pixels, nullptr);

  ASSERT_TRUE(window.Open(false));
  WindowRect context;
  window.GetContext(&context);
  EXPECT_EQ(context.left, 0);
  EXPECT_EQ(context.top, 0);
  EXPECT_EQ(context.right, 101);
  EXPECT_EQ(context.bottom, 51);
  EXPECT_EQ(context.pitch, 101);
  EXPECT_EQ(context.window, window.id());
  EXPECT_EQ(context.pixels, platform::WindowGetBuffer(window.id()));
  EXPECT_EQ(context.pixels[0], PixelOf(9)) << "the background is drawn in";
  // The last pixel of the 101 x 51 buffer, so the fill is checked at both ends.
  EXPECT_EQ(context.pixels[50 * 101 + 100], PixelOf(9));
  EXPECT_NE(ScreenPixel(269, 214), PixelOf(9)) << "not put on the screen";
}

TEST_F(WindowTest, OpenWithRefreshShowsItAndDestroyingItUncoversTheScreen) {
  UseBackground(100, 50);
  {
    Window window(kBackground);
    ASSERT_TRUE(window.Open(true));
    // At 100 x 50 the window covers x 270 to 369 and y 215 to 264; these are two opposite corners.
    EXPECT_EQ(ScreenPixel(270, 215), PixelOf(9));
    EXPECT_EQ(ScreenPixel(369, 264), PixelOf(9));
    EXPECT_FALSE(window.EventHandler(nullptr));
  }
  // The inner scope has ended, so the window's destructor has already run here.
  EXPECT_EQ(platform::WindowCount(), 1);
  EXPECT_EQ(ScreenPixel(270, 215), 0);
  EXPECT_EQ(ScreenPixel(369, 264), 0);
}

TEST_F(WindowTest, WithoutItsPictureItCannotOpen) {
  UseBackground(100, 50);
  Window window(kNoPicture, kWholeScreenElement);
  EXPECT_FALSE(window.Open(true));
  EXPECT_EQ(window.id(), 0);
  EXPECT_EQ(platform::WindowCount(), 1);
}

}  // namespace
}  // namespace screen
