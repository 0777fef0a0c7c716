// The game's pointers: pictures become still or animated shapes of the library's cursor, a
// pointer is handed over only when it changes, missing or damaged pictures leave it empty, the
// attack bar is drawn into every frame within the picture, and a cache flush ends on the hand.
#include "screen/mouse_cursors.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/resource_archive.h"
#include "core/resource_names.h"
#include "core/resources.h"
#include "os/ticks.h"
#include "platform/input.h"
#include "platform/mouse_cursor.h"
#include "platform/screen.h"
#include "screen/screen_color.h"
#include "tests/support/window_system_fixture.h"
#include "tools/resource_writer.h"

namespace screen {
namespace {

// Index 0 is the transparent colour; the others are told apart by their pixel.
std::vector<uint8_t> ColorTableRgb() {
  std::vector<uint8_t> rgb;
  for (int i = 0; i < 256; ++i) {
    // Green steps by 7 and wraps at 256, so neighbouring indices lie further apart than red and
    // blue alone would put them. Index 40 is red 40, green 280 - 256 = 24 and blue 215.
    rgb.insert(rgb.end(), {static_cast<uint8_t>(i), static_cast<uint8_t>(i * 7),
                           static_cast<uint8_t>(255 - i)});
  }
  return rgb;
}

// A width x height picture whose index at (x, y) is 1 + (x + y) % 200, with index 0 first.
std::vector<uint8_t> Picture(int width, int height, int hotX = 0, int hotY = 0) {
  std::vector<uint8_t> indices(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // The result stays within 1 to 200 and so never gives the transparent index by accident. The
      // pixel at (31, 127) gets 1 + 158 = 159.
      indices[static_cast<size_t>(y) * width + x] = static_cast<uint8_t>(1 + (x + y) % 200);
    }
  }
  // Pictures without columns or rows are asked for too, and they have no first pixel to set.
  if (!indices.empty()) {
    indices[0] = 0;
  }
  return tools::WritePicture(width, height, hotX, hotY, 0, indices);
}

struct Resource {
  std::string name;
  int kind;
  std::vector<uint8_t> bytes;
};

// The library is started for each test, but the pointers are loaded by the test itself through
// Load, with the pictures it needs.
class MouseCursorsTest : public testing_support::WindowSystemTest {
 protected:
  void SetUp() override {
    WindowSystemTest::SetUp();
    StartLibrary();
  }
  void TearDown() override {
    core::SetResourceHooks({});
    core::Resources() = core::ResourceArchive();
    // Loading from the archive just emptied clears the table of pointers and takes the library off
    // this test's pixels while the window system still exists.
    LoadMouseCursors();
    WindowSystemTest::TearDown();
  }

  // Opens a resource file of these resources as the game's, then loads the pointers.
  void Load(const std::vector<Resource>& resources) {
    tools::ResourceFileWriter writer;
    writer.AddColorTable(ColorTableRgb());
    for (const Resource& r : resources) {
      writer.Add(r.name, r.kind, r.bytes);
    }
    core::PixelMasks masks{};
    // The archive needs the screen's channel masks before it opens the file, so that its 16-bit
    // colours match what is drawn.
    platform::ScreenGetPixelMasks(&masks.red, &masks.green, &masks.blue);
    core::Resources() = core::ResourceArchive(masks);
    ASSERT_EQ(core::Resources().OpenFile(core::MakeMemoryResourceStream(writer.Build())), 0);
    LoadMouseCursors();
  }

  // Expected pixels are looked up in the archive's own table, so the tests hold in whatever 16-bit
  // format the screen has.
  static uint16_t Pixel(uint8_t index) { return core::Resources().ColorTableAt(0)[index]; }

  // Both edges of the rectangle belong to it, so a pointer 6 pixels wide has right - left = 5 and
  // the tests add 1.
  static platform::Rect CursorRect() {
    platform::Rect rect;
    platform::MouseGetRect(&rect);
    return rect;
  }
};

TEST_F(MouseCursorsTest, PicturesMoreThanTwiceAsHighAsWideAreStripsOfFrames) {
  struct Case {
    MouseCursorId id;
    const char* name;
    int width;
    int height;
    int frames;
    int frameHeight;
  };
  // A height of exactly twice the width is still one frame (32 x 64), and one row more makes a
  // strip. The count is height / width rounded down, and a frame's height is height / frames
  // rounded down: 10 x 35 gives 3 frames of 11 rows.
  const Case cases[] = {
      {UNIT_GO, "UNIT_GO", 32, 128, 4, 32},   {HANDPTR, "HANDPTR", 32, 64, 1, 64},
      {ARROW_N, "ARROW_N", 32, 65, 2, 32},    {PTR_RAW, "PTR_RAW", 10, 35, 3, 11},
      {HIDDNPTR, "HIDDNPTR", 1, 1, 1, 1},     {PTR_GOLD, "PTR_GOLD", 40, 7, 1, 7},
      {CANCEL_BUILD, "CANCEL_BUILD", 5, 5, 1, 5},
  };
  std::vector<Resource> resources;
  for (const Case& c : cases) {
    resources.push_back({c.name, core::kResourceKindPicture, Picture(c.width, c.height, 3, 4)});
  }
  Load(resources);
  EXPECT_EQ(GetMouseCursor(), kNoMouseCursor);
  for (const Case& c : cases) {
    const MouseCursor& entry = GetMouseCursorEntry(c.id);
    EXPECT_EQ(entry.width, c.width) << c.name;
    EXPECT_EQ(entry.frames, c.frames) << c.name;
    EXPECT_EQ(entry.height, c.frameHeight) << c.name;
    EXPECT_EQ(entry.hotX, 3) << c.name;
    EXPECT_EQ(entry.hotY, 4) << c.name;
    // All rows are kept, also those left over below the last frame: 10 x 35 keeps 350 pixels
    // though its three frames use 330.
    ASSERT_EQ(entry.pixels.size(), size_t(c.width) * c.height) << c.name;
    EXPECT_EQ(entry.pixels[0], Pixel(0)) << c.name;
    const int x = c.width - 1;
    const int y = c.height - 1;
    // In the 1 x 1 picture the last pixel is also the first, which holds index 0 instead of the
    // pattern.
    EXPECT_EQ(entry.pixels.back(), x + y == 0 ? Pixel(0) : Pixel(1 + (x + y) % 200)) << c.name;
  }
  EXPECT_TRUE(GetMouseCursorEntry(FRND_FIX).pixels.empty()) << "no picture, no pixels";
}

TEST_F(MouseCursorsTest, UnusablePicturesLeaveThePointerEmptyAndSelectingItChangesNothingMore) {
  std::vector<uint8_t> cut = Picture(10, 10);
  // One byte short is enough to make the picture unusable; it must not be loaded in part.
  cut.resize(cut.size() - 1);
  Load({
      {"HANDPTR", core::kResourceKindPicture, Picture(6, 5)},
      {"ARROW_N", core::kResourceKindPicture, cut},                       // pixels cut short
      {"ARROW_E", core::kResourceKindPicture, Picture(0, 5)},             // no columns
      {"ARROW_S", core::kResourceKindPicture, Picture(5, 0)},             // no rows
      {"ARROW_W", core::kResourceKindText, tools::WriteTextResource("x")},  // not a picture
      {"PTR_DEL", core::kResourceKindPicture, {1, 0, 1, 0}},              // header cut short
  });
  // ARROW_SE is not in the file at all, and it ends up just like the damaged ones.
  for (const int id : {ARROW_N, ARROW_E, ARROW_S, ARROW_W, PTR_DEL, ARROW_SE}) {
    EXPECT_TRUE(GetMouseCursorEntry(id).pixels.empty()) << id;
  }
  SetMouseCursor(HANDPTR);
  const platform::Rect hand = CursorRect();
  EXPECT_EQ(hand.right - hand.left + 1, 6);
  // The last three are bare numbers, among them a negative one that must not be used to index the
  // table.
  const int selected[] = {ARROW_N, ARROW_E, ARROW_S, ARROW_W, PTR_DEL, ARROW_SE, -1, 28, 1000};
  for (const int id : selected) {
    SetMouseCursor(id);
    // The id asked for is remembered even though the library keeps the hand's shape, so
    // GetMouseCursor alone does not tell what is on the screen.
    EXPECT_EQ(GetMouseCursor(), id);
    const platform::Rect now = CursorRect();
    EXPECT_EQ(now.right - now.left, hand.right - hand.left) << id;
    EXPECT_EQ(now.bottom - now.top, hand.bottom - hand.top) << id;
  }
}

TEST_F(MouseCursorsTest, SelectingTheCurrentPointerAgainSetsNoShape) {
  Load({{"HANDPTR", core::kResourceKindPicture, Picture(6, 5)},
        {"ENMY_PTR", core::kResourceKindPicture, Picture(12, 9)}});
  SetMouseCursor(HANDPTR);
  EXPECT_EQ(GetMouseCursor(), HANDPTR);
  // The library's own arrow (8 x 8) in its place: only a real change hands the hand over again.
  platform::MouseSetShape(nullptr, 0, 0, 0, 0, 0, 0);
  // The id is compared and not the shape, so the library's arrow, put in behind its back, stays.
  SetMouseCursor(HANDPTR);
  platform::Rect rect = CursorRect();
  EXPECT_EQ(rect.right - rect.left + 1, 8) << "the same pointer twice sets the shape once";
  SetMouseCursor(ENMY_PTR);
  rect = CursorRect();
  EXPECT_EQ(rect.right - rect.left + 1, 12);
  EXPECT_EQ(rect.bottom - rect.top + 1, 9);
  // Going through another pointer makes this a real change, and the hand is handed over again.
  SetMouseCursor(HANDPTR);
  rect = CursorRect();
  EXPECT_EQ(rect.right - rect.left + 1, 6);
  EXPECT_EQ(rect.bottom - rect.top + 1, 5);
}

TEST_F(MouseCursorsTest, AStripPointerShowsItsFramesInTurn) {
  os::ScopedVirtualClock clock(0);
  // Four 4 x 4 frames; frame f's pixel (1, 1) has index 10 + f.
  std::vector<uint8_t> indices(4 * 16, 1);
  indices[0] = 0;
  for (int frame = 0; frame < 4; ++frame) {
    // Pixel (1, 1) of a 4-wide frame is at 1 * 4 + 1 = 5, and a frame takes 16 pixels, so that of
    // frame 2 is at 37.
    indices[frame * 16 + 5] = static_cast<uint8_t>(10 + frame);
  }
  Load({{"UNIT_GO", core::kResourceKindPicture, tools::WritePicture(4, 16, 0, 0, 0, indices)}});
  // The hot spot is (0, 0), so the picture's pixel (1, 1) falls on the screen at (101, 101).
  platform::MouseSetPosition(100, 100);
  SetMouseCursor(UNIT_GO);
  platform::MouseShow();
  // A frame lasts 200 ms: 199 still shows the first, and 800 / 200 = 4 wraps round to it again.
  const struct {
    uint32_t atMs;
    int frame;
  } steps[] = {{0, 0}, {199, 0}, {200, 1}, {400, 2}, {600, 3}, {800, 0}};
  for (const auto& step : steps) {
    clock.clock().Set(step.atMs);
    // The shape changes while input is polled; moving the clock alone draws nothing.
    platform::GetInput();
    EXPECT_EQ(ScreenPixel(101, 101), Pixel(static_cast<uint8_t>(10 + step.frame)))
        << "at " << step.atMs << " ms";
  }
  const platform::Rect rect = CursorRect();
  // The pointer's rectangle is one frame high, 4 rows, and not the 16 of the strip.
  EXPECT_EQ(rect.bottom - rect.top + 1, 4);
}

TEST_F(MouseCursorsTest, AttackBarShowsWhatIsKeptAndWhatIsLostInEveryFrame) {
  struct Case {
    int value;
    int damage;
    int maximum;
    int green;
    int red;
  };
  // The bar is 35 pixels wide and every share is rounded down. For 40 less 10 of 40, green is 35 *
  // 30 / 40 = 26 and red is the 9 left of the 35. For 20 less 30 of 40, nothing stays green and
  // red is 35 * 20 / 40 = 17.
  const Case cases[] = {
      {20, 30, 40, 0, 17},  // the damage is held to the value
      {40, 10, 40, 26, 9},  {10, 0, 40, 8, 0},   {30, 30, 30, 0, 35},
      {80, 0, 40, 35, 0},   // more than the maximum fills the bar, no more
      {-5, 0, 40, 0, 0},    {20, -20, 40, 35, 0}, {20, 10, -40, 0, 0},
      {20, 10, 0, 0, 0},    // no maximum clears the bar
  };
  Load({{"ENMY_PTR", core::kResourceKindPicture, Picture(40, 120)}});
  const MouseCursor& entry = GetMouseCursorEntry(ENMY_PTR);
  ASSERT_EQ(entry.frames, 3);
  // Saved before the first bar, because SetCursorBar writes into the pointer's own pixels. The
  // cases follow each other on the same picture, so a shorter bar must also wipe what a longer one
  // left.
  const std::vector<uint16_t> before = entry.pixels;
  const uint16_t green = ScreenColor(0, 255, 0);
  const uint16_t red = ScreenColor(255, 0, 0);
  // The unused part of the bar takes the colour of index 0, the transparent one, so the background
  // shows through.
  const uint16_t clear = entry.pixels[0];
  for (const Case& c : cases) {
    SetCursorBar(c.value, c.damage, c.maximum, ENMY_PTR);
    for (int frame = 0; frame < entry.frames; ++frame) {
      for (int y = 0; y < entry.height; ++y) {
        for (int x = 0; x < entry.width; ++x) {
          // Frames lie below one another in one block: frame 1, row 32, column 2 of this 40 x 40
          // pointer is at (40 + 32) * 40 + 2 = 2882.
          const size_t i = (size_t(frame) * entry.height + y) * entry.width + x;
          uint16_t expected = before[i];
          if (y >= 32 && y < 35 && x >= 2 && x < 37) {
            expected = x - 2 < c.green ? green : x - 2 < c.green + c.red ? red : clear;
          }
          ASSERT_EQ(entry.pixels[i], expected)
              << c.value << "/" << c.damage << "/" << c.maximum << " frame " << frame << " at "
              << x << "," << y;
        }
      }
    }
  }
}

TEST_F(MouseCursorsTest, AttackBarStaysInsideASmallPointerAndShowsTheCursor) {
  // At 20 x 34 this is a single frame that holds two of the bar's three rows and columns 2 to 19
  // of its 35. Writing the rest would run into the next row or past the end of the pixels.
  Load({{"ENMY_PTR", core::kResourceKindPicture, Picture(20, 34)},
        {"ENEMY_SELECT", core::kResourceKindPicture, Picture(8, 8)}});
  SetMouseCursor(ENMY_PTR);
  platform::MouseSetPosition(100, 100);
  // The pointer has to be hidden at this point, or the later check that SetCursorBar shows it
  // would prove nothing.
  ASSERT_NE(platform::MouseIsHidden(), 0);
  SetCursorBar(10, 5, 10, ENMY_PTR);
  const MouseCursor& entry = GetMouseCursorEntry(ENMY_PTR);
  EXPECT_EQ(entry.pixels[32 * 20 + 2], ScreenColor(0, 255, 0));
  // Half of 35 rounds down to 17 green pixels, columns 2 to 18, so the picture's last column is
  // the first red one.
  EXPECT_EQ(entry.pixels[33 * 20 + 19], ScreenColor(255, 0, 0));
  EXPECT_EQ(platform::MouseIsHidden(), 0) << "shown so that the change is seen";
  EXPECT_EQ(ScreenPixel(102, 132), ScreenColor(0, 255, 0));
  EXPECT_EQ(ScreenPixel(119, 133), ScreenColor(255, 0, 0));
  const std::vector<uint16_t> small = GetMouseCursorEntry(ENEMY_SELECT).pixels;
  // An 8 x 8 pointer ends long before row 32, so no part of the bar fits and its pixels stay as
  // they were.
  SetCursorBar(10, 5, 10, ENEMY_SELECT);
  EXPECT_EQ(GetMouseCursorEntry(ENEMY_SELECT).pixels, small);
  SetCursorBar(10, 5, 10, FRND_FIX);  // empty: nothing to draw into
  // Neither this id nor kMouseCursorCount names a pointer; the calls must return before touching
  // the table, and the test passes by getting through them.
  SetCursorBar(10, 5, 10, -1);
  SetCursorBar(10, 5, 10, kMouseCursorCount);
}

TEST(GetAreaCursor, EdgeScrollAreasPointTowardsTheirEdgeAndTheRestGetTheHand) {
  // Areas 35 to 46 go clockwise round the screen, with two areas for each corner and one for each
  // side. 34 and 47 test the neighbours just outside that range.
  const std::pair<int, int> cases[] = {
      {35, ARROW_N},  {36, ARROW_NE}, {37, ARROW_NE}, {38, ARROW_E},  {39, ARROW_SE},
      {40, ARROW_SE}, {41, ARROW_S},  {42, ARROW_SW}, {43, ARROW_SW}, {44, ARROW_W},
      {45, ARROW_NW}, {46, ARROW_NW}, {34, HANDPTR},  {47, HANDPTR},  {0, HANDPTR},
      {-1, HANDPTR},  {117, HANDPTR},
  };
  for (const auto& [area, cursor] : cases) {
    EXPECT_EQ(GetAreaCursor(area), cursor) << area;
  }
}

TEST_F(MouseCursorsTest, CacheFlushEndsOnTheHand) {
  Load({{"HANDPTR", core::kResourceKindPicture, Picture(6, 5)},
        {"UNIT_GO", core::kResourceKindPicture, Picture(4, 12)}});
  core::ResourceHooks hooks{};
  // The resource code reaches the pointer through this hook, so without it the flush could not put
  // up the hand.
  hooks.setMouseCursor = SetMouseCursor;
  core::SetResourceHooks(hooks);
  // Starts on another pointer, so that ending on the hand is a change made by the flush.
  SetMouseCursor(UNIT_GO);
  platform::MouseShow();
  core::FlushResourceCache();
  EXPECT_EQ(GetMouseCursor(), HANDPTR);
  const platform::Rect rect = CursorRect();
  EXPECT_EQ(rect.right - rect.left + 1, 6);
  EXPECT_EQ(rect.bottom - rect.top + 1, 5);
  EXPECT_EQ(platform::MouseIsHidden(), 0);
}

TEST_F(MouseCursorsTest, ReloadingTakesTheLibraryOffTheOldPixels) {
  Load({{"UNIT_GO", core::kResourceKindPicture, Picture(4, 12)}});
  SetMouseCursor(UNIT_GO);
  platform::MouseShow();
  // Loading replaces the pixel buffers while the library still draws from the old UNIT_GO frames,
  // so the library must be given its own arrow as part of the reload.
  LoadMouseCursors();
  // With no pointer current, the next SetMouseCursor counts as a change and hands its shape over,
  // even for the id selected before.
  EXPECT_EQ(GetMouseCursor(), kNoMouseCursor);
  const platform::Rect rect = CursorRect();
  EXPECT_EQ(rect.right - rect.left + 1, 8) << "the library's own arrow";
  platform::MouseSetPosition(50, 50);
  platform::MouseShow();  // under the sanitizers: no read of the freed frames
  platform::GetInput();
}

}  // namespace
}  // namespace screen
