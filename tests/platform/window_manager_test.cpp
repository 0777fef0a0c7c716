// The window manager: start-up codes, the z-order rules, placement, text that does not fit, and
// the compositor checked against a plain back-to-front painting of the same windows.
#include "platform/window_manager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "os/instance_lock.h"
#include "platform/file_database.h"
#include "platform/guarded_memory.h"
#include "platform/screen.h"
#include "platform/color_palette.h"
#include "platform/font.h"
#include "tests/support/test_font.h"
#include "tests/support/window_system_fixture.h"
#include "tools/palette_writer.h"

namespace platform {
namespace {

using testing_support::WindowSystemTest;

// Checks the window manager's answers, window order and pixels against values worked out by hand
// or by a second, simpler painter. The small functions at the top serve as video starts and memory
// hooks that make WindowSystemInit fail at a chosen step. Tests of the windows themselves call
// StartLibrary first, which brings up background window 0, then create windows and read their
// records, their buffers or the display. The last test applies random operations and compares the
// whole display after each of them.
int Fails() { return -1; }
int AnswersEight() { return 8; }
int Succeeds() { return 0; }
void* RefuseAll(size_t) { return nullptr; }
char* RefuseCopy(const char*) { return nullptr; }
// A 640 x 480 picture of 16-bit pixels takes 614400 bytes and is refused, while the smaller blocks
// of the start-up still go through to GuardedAlloc.
void* RefuseLarge(size_t size) { return size > 100000 ? nullptr : GuardedAlloc(size); }
// The colour module's 1536-byte block, taken when there is no palette file.
void* RefuseColourBlock(size_t size) { return size == 1536 ? nullptr : GuardedAlloc(size); }

class WindowManagerTest : public WindowSystemTest {};

TEST_F(WindowManagerTest, Init_AnswersTheCodeOfTheFirstFailingStep) {
  struct Case {
    const char* what;
    // Runs after the loop has put everything back and just before the start. The lambdas capture
    // nothing, so they convert to plain function pointers.
    void (*arrange)();
    // An answer of -1 is reported as code 1, while a positive answer such as 8 comes out of
    // WindowSystemInit unchanged.
    VideoStartFunction videoStart;
    int flags;
    int code;
  };
  const Case cases[] = {
      {"video start -1", [] {}, Fails, 0, 1},
      {"video start 8", [] {}, AnswersEight, 0, 8},
      {"database",
       [] {
         DbResetModule();
         DbSetMemoryHooks(RefuseAll, RefuseCopy, std::free);
       },
       Succeeds, 0, 7},
      {"no font file", [] { std::filesystem::remove("font0.fon"); }, Succeeds, 0, 3},
      {"colour tables", [] { MemAllocHook = RefuseColourBlock; }, Succeeds, 0, 2},
      {"screen buffer", [] { MemAllocHook = RefuseLarge; }, Succeeds, 1, 2},
      {"input", [] { os::HeadlessBackendInUse()->FailKeyboardOpen(true); }, Succeeds, 0, 11},
      {"all well", [] {}, Succeeds, 0, 0},
  };
  for (const Case& c : cases) {
    // A case can leave behind a broken database, a refusing allocator, a title or a failing
    // keyboard, and one deletes the font. All of it is put back here, before arrange spoils one
    // thing for the next case.
    DbResetModule();
    MemResetHooks();
    WindowSystemForgetTitle();
    backend().FailKeyboardOpen(false);
    std::string error;
    ASSERT_TRUE(tools::WriteDataFile("font0.fon", testing_support::TestFontFile(), &error)) << error;
    c.arrange();
    // Without a title the start would answer 10 before it got to the step under test.
    WindowSetTitle("Q.O.R. test");
    EXPECT_EQ(WindowSystemInit(c.videoStart, ScreenRelease, c.flags), c.code) << c.what;
    // Also called after a failed start, so the stop has to cope with a library that got only part
    // of the way up.
    WindowSystemExit();
  }
}

TEST_F(WindowManagerTest, Init_RefusesWithoutTitleWhenAnotherCopyHoldsItOrWhenStarted) {
  // No title has been set yet, and that alone is enough to be refused.
  EXPECT_EQ(WindowSystemInit(ScreenInit, ScreenRelease, 0), 10);

  os::InstanceLock otherCopy;
  // The lock goes by the program's title, so holding it under the same text looks like another
  // running copy.
  ASSERT_EQ(otherCopy.Acquire("Q.O.R. test"), os::InstanceLock::Result::Acquired);
  WindowSetTitle("Q.O.R. test");
  EXPECT_EQ(WindowSystemInit(ScreenInit, ScreenRelease, 0), 9);
  // Must be let go before StartLibrary, which would otherwise be refused with 9 as well.
  otherCopy.Release();

  WindowSystemForgetTitle();
  StartLibrary();
  EXPECT_EQ(WindowSystemInit(ScreenInit, ScreenRelease, 0), 4);
  // The refused second start leaves the running library's title in place.
  EXPECT_EQ(std::string(ProgramTitle()), "Q.O.R. test");
}

TEST_F(WindowManagerTest, Init_FailedDisplayAnswersOne) {
  // ScreenInit answers -1 when the display can't be opened, and the start reports that as 1.
  backend().FailOpenDisplay(true);
  WindowSetTitle("Q.O.R. test");
  EXPECT_EQ(WindowSystemInit(ScreenInit, ScreenRelease, 0), 1);
}

TEST_F(WindowManagerTest, Create_RefusesBadSizesAndHandsOutTheLowestFreeId) {
  StartLibrary();
  EXPECT_EQ(WindowCreate(0, 0, 641, 10, 0, 0), -1);
  EXPECT_EQ(WindowCreate(0, 0, 10, 481, 0, 0), -1);
  EXPECT_EQ(WindowCreate(0, 0, 0, 10, 0, 0), -1);
  // The area of -10 by -10 is a positive 100, so each side has to be checked by itself.
  EXPECT_EQ(WindowCreate(0, 0, -10, -10, 0, 0), -1) << "negative by negative is no size";
  // The background holds id 0, so 1 to kMaxWindows - 1 are free and are handed out in order.
  for (int expected = 1; expected < kMaxWindows; ++expected) {
    ASSERT_EQ(WindowCreate(0, 0, 8, 8, 0, 0), expected);
  }
  EXPECT_EQ(WindowCreate(0, 0, 8, 8, 0, 0), -1) << "50 windows with the background";
  // Frees one id in the middle of a full table; the next window must get exactly this one, and a
  // second delete must find nothing.
  EXPECT_EQ(WindowDelete(17), 0);
  EXPECT_EQ(WindowDelete(17), -1);
  EXPECT_EQ(WindowCreate(0, 0, 8, 8, 0, 0), 17);
  EXPECT_EQ(WindowDelete(0), -1) << "the background window stays";
}

std::vector<int> ZOrder() {
  // Ids from bottom to top: index 0 is the background, the last one is the topmost window.
  std::vector<int> ids;
  for (int i = 0; i < WindowCount(); ++i) {
    ids.push_back(WindowAtIndex(i)->id);
  }
  return ids;
}

TEST_F(WindowManagerTest, ZOrder_StayOnTopWindowsKeepAbove) {
  StartLibrary();
  int onTop = WindowCreate(0, 0, 10, 10, 0, kWindowStayOnTop);
  int plain = WindowCreate(0, 0, 10, 10, 0, 0);
  EXPECT_EQ(ZOrder(), (std::vector<int>{0, plain, onTop})) << "a new window lands below stay-on-top";
  int second = WindowCreate(0, 0, 10, 10, 0, 0);
  EXPECT_EQ(ZOrder(), (std::vector<int>{0, plain, second, onTop}));
  WindowShow(plain);
  EXPECT_EQ(ZOrder(), (std::vector<int>{0, second, plain, onTop})) << "raising stops below stay-on-top";
  // The new window lands above second and plain. Raising second then takes it over both, while
  // raising fixed changes nothing, which leaves 0, plain, fixed, second, onTop.
  int fixed = WindowCreate(0, 0, 10, 10, 0, kWindowNeverRaise);
  WindowShow(second);
  WindowShow(fixed);
  EXPECT_EQ(ZOrder(), (std::vector<int>{0, plain, fixed, second, onTop})) << "never-raise stays put";
  int hiddenTop = WindowCreate(0, 0, 10, 10, 0, kWindowStayOnTop | kWindowHidden);
  // Showing clears the hidden flag as well as raising, and a stay-on-top window may pass the
  // others of its kind.
  WindowShow(hiddenTop);
  EXPECT_EQ(WindowGetRecord(hiddenTop)->flags & kWindowHidden, 0);
  EXPECT_EQ(ZOrder().back(), hiddenTop);
}

TEST_F(WindowManagerTest, Move_KeepsTheWindowOnScreenAndAlignsItsLeftEdge) {
  StartLibrary();
  int plain = WindowCreate(0, 0, 100, 50, 0, 0);
  int aligned = WindowCreate(0, 0, 100, 50, 0, kWindowAlignLeftEdge);
  struct Case {
    int id, x, y;
    Rect expected;
  };
  // Rectangles include their right and bottom edges. A 100 x 50 window can start at 640 - 100 =
  // 540 and 480 - 50 = 430 at most, so 600, 470 is pulled back to there. The aligned window goes
  // to the nearest multiple of 4: 5 becomes 4, and 6, halfway, becomes 8.
  const Case cases[] = {
      {plain, -3, -3, {0, 0, 99, 49}},
      {plain, 600, 470, {540, 430, 639, 479}},
      {plain, 20, 30, {20, 30, 119, 79}},
      {aligned, 5, 0, {4, 0, 103, 49}},
      {aligned, 6, 0, {8, 0, 107, 49}},
  };
  for (const Case& c : cases) {
    WindowMove(c.id, c.x, c.y);
    Rect r;
    ASSERT_EQ(WindowGetRect(c.id, &r), 0);
    EXPECT_EQ(r, c.expected) << c.x << "," << c.y;
  }
}

TEST_F(WindowManagerTest, FindAtPoint_TakesTheTopmostWindowIncludingHiddenOnes) {
  StartLibrary();
  EXPECT_EQ(WindowFindAtPoint(5, 5), 0);
  int lower = WindowCreate(0, 0, 100, 100, 0, 0);
  int upper = WindowCreate(50, 50, 100, 100, 0, kWindowHidden);
  EXPECT_EQ(WindowFindAtPoint(10, 10), lower);
  // Both windows cover 99, 99; the upper one answers although it is hidden.
  EXPECT_EQ(WindowFindAtPoint(99, 99), upper);
  // The window starts at 50 and is 100 wide, so 149 is its last column and row and 150 is already
  // the background.
  EXPECT_EQ(WindowFindAtPoint(149, 149), upper) << "edges are inside";
  EXPECT_EQ(WindowFindAtPoint(150, 150), 0);
}

TEST_F(WindowManagerTest, OperationsOnUnknownIdsOrAStoppedLibraryDoNothing) {
  // The library isn't started yet, so even a sound size is refused.
  EXPECT_EQ(WindowCreate(0, 0, 10, 10, 0, 0), -1);
  StartLibrary();
  Rect r;
  // 33 is a possible id without a window, while -1 and 99 below lie outside the table; all must be
  // refused alike.
  EXPECT_EQ(WindowShow(33), -1);
  EXPECT_EQ(WindowMove(33, 0, 0), -1);
  EXPECT_EQ(WindowGetRect(33, &r), -1);
  EXPECT_EQ(WindowGetBuffer(33), nullptr);
  EXPECT_EQ(WindowGetWidth(-1), -1);
  EXPECT_EQ(WindowFill(99, 0, 0, 1, 1, 0), -1);
}

TEST_F(WindowManagerTest, PrintText_DrawsOnlyWhatFits) {
  using testing_support::kTestFontAdvance;
  StartLibrary();
  int id = WindowCreate(0, 0, 40, 30, 0x0101, 0);
  uint16_t* pixels = WindowGetBuffer(id);
  const int ink = 0x7777;
  // The window is 40 pixels wide, so its buffer has 40 pixels to a row.
  auto at = [pixels](int x, int y) { return pixels[y * 40 + x]; };

  EXPECT_EQ(WindowPrintText(id, "abcdefgh", 0, 0, 0, ink), -1) << "48 pixels do not fit in 40";
  EXPECT_EQ(at(0, 0), 0x0101);
  // Starting at column 7 leaves 40 - 7 = 33 pixels: five characters of 6 take 30, a sixth would
  // need 36. Options such as kTextCutToFit are or-ed into the colour argument.
  EXPECT_EQ(WindowPrintText(id, "abcdefgh", 0, 7, 0, ink | kTextCutToFit), 0);
  EXPECT_EQ(at(6, 0), 0x0101);
  EXPECT_EQ(at(7, 0), ink);
  // Column 7 + 30 - 2 = 35 is the last inked one of the fifth character; column 36 is its spacing.
  EXPECT_EQ(at(7 + 5 * kTestFontAdvance - 2, 0), ink) << "the fifth character fits in 33 pixels";
  EXPECT_EQ(at(7 + 5 * kTestFontAdvance, 0), 0x0101) << "the sixth would end past them";
  EXPECT_EQ(WindowPrintText(id, "ab", 0, 0, 21, ink), -1) << "10 rows from row 21 do not fit in 30";
  EXPECT_EQ(WindowPrintText(id, "ab", 0, -1, 0, ink), -1);
  // Four cells of 8 make 32 pixels, with M in the last, from column 24. A narrow character
  // advances 6, so it is moved in by (8 - 6) / 2 = 1.
  EXPECT_EQ(WindowPrintText(id, "abcM", 0, 0, 10, ink | kTextFixedPitch), 0);
  EXPECT_EQ(at(31, 10), 0x0101) << "fixed pitch measures the 8-pixel cell: 32 pixels";
  EXPECT_EQ(at(32, 10), 0x0101);
  EXPECT_EQ(at(25, 10), ink) << "M fills its cell but the spacing";
  EXPECT_EQ(at(0, 10), 0x0101) << "a narrow character is centred in its cell";
  EXPECT_EQ(at(1, 10), ink);
  EXPECT_EQ(WindowPrintText(id, "abc", 0, 0, 20, ink | kTextShadow), -1)
      << "the shadow needs an eleventh row";
  // Ten rows and one for the shadow, from row 19, end on row 29, the last of the window.
  EXPECT_EQ(WindowPrintText(id, "abc", 0, 0, 19, ink | kTextShadow), 0);
  // The shadow lies one pixel right and down: ink on columns 0..4 and rows 19..28 throws its
  // corner to 5, 29.
  EXPECT_EQ(at(5, 29), ColorFromRGB555(0)) << "shadow below the first character";
}

TEST_F(WindowManagerTest, FillAndOutline_StayInsideTheWindow) {
  StartLibrary();
  int id = WindowCreate(0, 0, 20, 10, 0, 0);
  // Cut to the window, this fills all 20 x 10 pixels. The next two calls, one outside and one with
  // a negative width, succeed without drawing; a stray 0x2222 would show in the loop.
  EXPECT_EQ(WindowFill(id, -5, -5, 1000, 1000, 0x1111), 0);
  EXPECT_EQ(WindowFill(id, 30, 30, 10, 10, 0x2222), 0);
  EXPECT_EQ(WindowFill(id, 2, 2, -4, 3, 0x2222), 0);
  const uint16_t* pixels = WindowGetBuffer(id);
  for (int i = 0; i < 200; ++i) {
    ASSERT_EQ(pixels[i], 0x1111);
  }
  // The corners are given in reverse order and must be sorted; 0 and 199 are the first and last
  // pixels of the window.
  EXPECT_EQ(WindowDrawRectOutline(id, 19, 9, 0, 0, 0x3333), 0);
  EXPECT_EQ(pixels[0], 0x3333);
  EXPECT_EQ(pixels[199], 0x3333);
  // Column 20 is one past the last. An outline that doesn't fit is refused, whereas a fill is cut.
  EXPECT_EQ(WindowDrawRectOutline(id, 0, 0, 20, 9, 0x4444), -1);
  EXPECT_EQ(WindowDrawBorder(id), 0);
  // One pixel has no room for bevels or strips, yet drawing the border must still succeed and stay
  // inside the buffer.
  int tiny = WindowCreate(0, 0, 1, 1, 0, 0);
  EXPECT_EQ(WindowDrawBorder(tiny), 0);
}

// The frame of the pause window and the library's dialogs, drawn with the game's palette so that
// black, the two bevels, the highlighted strips and the window colour are all told apart.
TEST_F(WindowManagerTest, BorderHasItsOutlineBevelsAndHighlightedStrips) {
  std::string error;
  ASSERT_TRUE(tools::WriteDataFile(
      "color.pal", tools::BuildPaletteFile(tools::GamePalette().data(), false), &error))
      << error;
  StartLibrary();
  constexpr int kWidth = 60, kHeight = 40;
  // Colour 256 gives the window its default background here: the points inside the frame are
  // compared with WindowDefaultColour(0).
  int id = WindowCreate(100, 100, kWidth, kHeight, 256, 0);
  ASSERT_EQ(WindowDrawBorder(id), 0);

  const int fill = WindowDefaultColour(0);
  const int black = ColorFromRGB555(0);
  const int light = WindowDefaultColour(1);
  const int dark = WindowDefaultColour(2);
  const int strip = ColorIntensity(147 << 9, fill) & 0xFF;
  const std::vector<int> colours = {fill, black, light, dark, strip};
  // Checked first, because if two of the colours were equal, a point could pass with the wrong
  // part of the frame on it.
  for (size_t i = 0; i < colours.size(); ++i) {
    for (size_t j = i + 1; j < colours.size(); ++j) {
      ASSERT_NE(colours[i], colours[j]) << "the palette must tell colours " << i << " and " << j
                                        << " apart";
    }
  }
  constexpr int kRight = kWidth - 1, kBottom = kHeight - 1;
  struct Point {
    int x, y, colour;
    const char* what;
  };
  // Counted inwards from the edge, the outline is at 0, the raised bevel at 1, the strips are
  // sampled at 2 and 3, the sunken bevel is at 5 and the inside starts at 6. The sunken bevel has
  // light and dark swapped against the raised one. The two corner points settle which side wins
  // where light meets dark.
  const Point points[] = {
      {0, 0, black, "outline"},
      {kRight, 20, black, "outline"},
      {30, kBottom, black, "outline"},
      {1, 20, light, "raised bevel, left"},
      {30, 1, light, "raised bevel, top"},
      {kRight - 1, 20, dark, "raised bevel, right"},
      {30, kBottom - 1, dark, "raised bevel, bottom"},
      {kRight - 1, 1, dark, "raised bevel, top-right corner"},
      {1, kBottom - 1, light, "raised bevel, bottom-left corner"},
      {5, 20, dark, "sunken bevel, left"},
      {30, 5, dark, "sunken bevel, top"},
      {kRight - 5, 20, light, "sunken bevel, right"},
      {30, kBottom - 5, light, "sunken bevel, bottom"},
      {2, 2, strip, "corner of the strips"},
      {3, 20, strip, "left strip"},
      {30, 3, strip, "top strip"},
      {kRight - 3, 20, strip, "right strip"},
      {30, kBottom - 2, strip, "bottom strip"},
      {6, 6, fill, "inside"},
      {30, 20, fill, "inside"},
  };
  const uint16_t* pixels = WindowGetBuffer(id);
  for (const Point& p : points) {
    EXPECT_EQ(pixels[p.y * kWidth + p.x], p.colour) << p.what << " at " << p.x << "," << p.y;
  }
}

TEST_F(WindowManagerTest, Compositor_MatchesBackToFrontPaintingOfRandomStacks) {
  StartLibrary();
  // A fixed seed repeats the same sequence on the same standard library, so a failing step can be
  // run again.
  std::mt19937 random(20261217);
  auto pick = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  std::vector<int> ids;
  for (int step = 0; step < 400; ++step) {
    // With no windows there is nothing to move, show, delete or redraw, so the step has to create
    // one.
    int action = ids.empty() ? 0 : pick(0, 4);
    // With eight windows up, action 0 falls through to the last branch and redraws a part of a
    // window instead.
    if (action == 0 && ids.size() < 8) {
      int flags = (pick(0, 3) == 0 ? kWindowStayOnTop : 0) | (pick(0, 4) == 0 ? kWindowHidden : 0) |
                  (pick(0, 5) == 0 ? kWindowNeverRaise : 0);
      // Sizes stay within the screen, so creation must succeed, while positions reach past its
      // edges on all sides.
      int id = WindowCreate(pick(-50, 600), pick(-50, 450), pick(1, 300), pick(1, 250), 0, flags);
      ASSERT_GT(id, 0);
      // Pixels that name their window and position, so a copy from the wrong place shows.
      WindowRecord* w = WindowGetRecord(id);
      for (int y = 0; y < w->height; ++y) {
        for (int x = 0; x < w->width; ++x) {
          // The factor 4099 sets neighbouring ids far apart: the first pixel of window 1 is 4100
          // and that of window 2 is 8199. Larger sums wrap to 16 bits in the cast.
          w->pixels[y * w->width + x] = static_cast<uint16_t>(id * 4099 + x * 3 + y * 7 + 1);
        }
      }
      WindowDraw(id);
      ids.push_back(id);
    } else if (action == 1) {
      WindowMove(ids[pick(0, static_cast<int>(ids.size()) - 1)], pick(-20, 620), pick(-20, 460));
    } else if (action == 2) {
      WindowShow(ids[pick(0, static_cast<int>(ids.size()) - 1)]);
    } else if (action == 3) {
      size_t which = static_cast<size_t>(pick(0, static_cast<int>(ids.size()) - 1));
      WindowDelete(ids[which]);
      // ids must list just the windows that exist, or a later step would work on a deleted one.
      ids.erase(ids.begin() + static_cast<ptrdiff_t>(which));
    } else {
      int id = ids[pick(0, static_cast<int>(ids.size()) - 1)];
      // The rectangle can start before the window and end past it, so the redraw has to cut it to
      // the window.
      WindowDrawRect(id, {pick(-5, 20), pick(-5, 20), pick(0, 400), pick(0, 300)});
    }
    // Comparing the whole display after each step pins a leftover or a missed repaint to the
    // operation that caused it.
    ASSERT_EQ(backend().pixels(), testing_support::PaintWindowsBackToFront()) << "after step " << step << ", action " << action;
  }
}

}  // namespace
}  // namespace platform
