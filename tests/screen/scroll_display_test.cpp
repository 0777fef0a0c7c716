// The scroll display: scrolling held to the lines, the thumb's place, dragging it, the selection
// mark, a hidden list, and the list redrawn whenever its top line changes.
#include "screen/scroll_display.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/input.h"
#include "platform/mouse_cursor.h"
#include "platform/window_manager.h"
#include "tests/screen/widget_fixture.h"

namespace screen {
namespace {

// Counts what the base class asks of its subclasses.
class CountingList : public TScrollDisplay {
 public:
  // Fills no text in, so the line records keep what Init gave them. The two drawing overrides
  // below count and then pass on to the base class, so marks and pixels are still produced.
  void FillLines() override { ++fills; }
  void DrawList() override {
    ++lists;
    TScrollDisplay::DrawList();
  }
  void DrawThumb() override {
    ++thumbs;
    TScrollDisplay::DrawThumb();
  }
  void SelectLineAtMouse() override { ++selects; }
  void OnRightRelease() override { ++rightReleases; }
  // Zero means nothing at all was redrawn; mouse selections and right releases are not included.
  int Draws() const { return fills + lists + thumbs; }

  int fills = 0;
  int lists = 0;
  int thumbs = 0;
  int selects = 0;
  int rightReleases = 0;
};

// Ten lines of 10 in a list at (20, 30), 200 x 100; the bar at its right, (200, 30), 20 x 100,
// with a thumb 10 high.
TScrollLayout Layout() {
  // The bar covers the last 20 columns of the list, since 20 + 200 = 220 is also the bar's right
  // edge; that is why lines are 180 wide and a list redraw wipes the thumb. The thumb can travel
  // 100 - 10 = 90 pixels, the figure behind the offsets expected below.
  TScrollLayout layout;
  layout.firstLineId = 500;
  layout.listX = 20;
  layout.listY = 30;
  layout.listW = 200;
  layout.listH = 100;
  layout.lineWidth = 180;
  layout.barX = 200;
  layout.barY = 30;
  layout.barW = 20;
  layout.barH = 100;
  layout.thumbHeight = 10;
  layout.visibleLines = 10;
  return layout;
}

class ScrollDisplayTest : public test_support::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    window_ = platform::WindowCreate(0, 0, 300, 200, 0, 0);
    // The window must exist first, as its number and its buffer go into the target. The pitch is
    // 300, the window's width.
    target_ = WindowRect{0, 0, 300, 200, 300, window_, platform::WindowGetBuffer(window_)};
    list_.Init(&target_, Layout());
    platform::MouseShow();
  }
  // One input event at (x, y) of the window with the mouse buttons in `raw` (bit 0 left, bit 1
  // right) after `before`.
  void Event(int x, int y, int before, int raw) {
    platform::MouseSetPosition(x, y);
    platform::InputAddKey(1);
    platform::GetInput();
    // Two applications without movement make the change of buttons: before 0 and raw 1 is a left
    // press, 1 and 1 a button still held, 1 and 0 a release.
    platform::MouseApply(0, 0, before);
    platform::MouseApply(0, 0, raw);
    list_.handleMouseEvent();
  }

  int window_ = -1;
  WindowRect target_{};
  CountingList list_;
};

TEST_F(ScrollDisplayTest, WithFewerLinesThanRowsNothingScrolls) {
  // Five lines in ten rows leave no second top line to go to, so each way of scrolling must keep
  // position and thumb at 0.
  list_.SetLineCount(5);
  for (void (TScrollDisplay::*scroll)() :
       {&TScrollDisplay::ScrollLineDown, &TScrollDisplay::ScrollPageDown,
        &TScrollDisplay::ScrollToEnd, &TScrollDisplay::ScrollLineUp}) {
    (list_.*scroll)();
    EXPECT_EQ(list_.GetScrollPosition(), 0);
    EXPECT_EQ(list_.thumbOffset(), 0);
  }
  list_.setScrollPosition(3);
  EXPECT_EQ(list_.GetScrollPosition(), 0);
  EXPECT_EQ(list_.Draws(), 0);
}

TEST_F(ScrollDisplayTest, ScrollingIsHeldToTheLinesAndPlacesTheThumb) {
  list_.SetLineCount(100);
  list_.setScrollPosition(200);
  // The last top line is 100 - 10 = 90, which still fills the ten rows. Here there are as many
  // positions as thumb pixels, so the offset equals the position.
  EXPECT_EQ(list_.GetScrollPosition(), 90);
  EXPECT_EQ(list_.thumbOffset(), 90);
  list_.setScrollPosition(-5);
  EXPECT_EQ(list_.GetScrollPosition(), 0);
  EXPECT_EQ(list_.thumbOffset(), 0);
  list_.ScrollToEnd();
  EXPECT_EQ(list_.GetScrollPosition(), 90);
  list_.ScrollPageUp();
  EXPECT_EQ(list_.GetScrollPosition(), 80);
  EXPECT_EQ(list_.thumbOffset(), 80);
}

TEST_F(ScrollDisplayTest, AOneLineScrollRedrawsTheListAndTheThumbOverIt) {
  // With 1000 lines the last top line is 990, so 11 lines move the thumb by one pixel. That
  // separates a scroll that moves the thumb from one that does not.
  list_.SetLineCount(1000);
  list_.ScrollLineDown();
  EXPECT_EQ(list_.GetScrollPosition(), 1);
  EXPECT_EQ(list_.thumbOffset(), 0) << "90 x 1 / 990";
  EXPECT_EQ(list_.fills, 1) << "the lines follow the new top line";
  EXPECT_EQ(list_.lists, 1);
  EXPECT_EQ(list_.thumbs, 1) << "the list picture covers the bar, so the thumb goes back on top";
  list_.setScrollPosition(1);
  EXPECT_EQ(list_.fills, 1) << "no change, no redraw";
  list_.setScrollPosition(12);
  EXPECT_EQ(list_.thumbOffset(), 1) << "90 x 12 / 990";
  EXPECT_EQ(list_.lists, 2) << "a scroll that moves the thumb draws the list once";
  EXPECT_EQ(list_.thumbs, 2);
}

// With real pictures: the list picture is as large as the window, the thumb 20 x 10 with column
// x in palette index 10 + x.
TEST_F(ScrollDisplayTest, TheThumbStaysOnScreenAfterScrollsThatDoNotMoveIt) {
  constexpr int kListPicture = 3301;
  constexpr int kThumbPicture = 1544;
  constexpr uint8_t kListIndex = 9;
  tools::ResourceFileWriter file;
  file.Add("DIALGPIC", core::kResourceKindPicture,
           tools::WritePicture(300, 200, 0, 0, 0, std::vector<uint8_t>(300 * 200, kListIndex)));
  file.Add("LOADBAR", core::kResourceKindPicture, test_support::ColumnKnob(20, 10));
  OpenResources(std::move(file));
  TScrollLayout layout = Layout();
  layout.listPicture = kListPicture;
  layout.thumbPicture = kThumbPicture;
  // A second Init, now that the resource file is open, gives the list the two pictures that
  // Layout() leaves unset.
  list_.Init(&target_, layout);
  list_.SetLineCount(1000);
  const auto pixel = [&](int x, int y) { return target_.pixels[y * 300 + x]; };
  for (int step = 0; step < 3; ++step) {
    list_.ScrollLineDown();  // the thumb stays at offset 0
    EXPECT_EQ(pixel(200 + 5, 30 + 5), PixelOf(15)) << "after scroll " << step;
    EXPECT_EQ(pixel(100, 50), PixelOf(kListIndex)) << "the list picture is drawn";
  }
  list_.ScrollToEnd();
  // The thumb's offset is 90 at the end, and the point looked at lies 5 pixels inside it.
  EXPECT_EQ(pixel(200 + 5, 30 + 90 + 5), PixelOf(15)) << "the thumb at the bar's bottom";
  EXPECT_EQ(pixel(200 + 5, 30 + 5), PixelOf(kListIndex)) << "and gone from the top";
}

TEST_F(ScrollDisplayTest, DraggingTheThumbToTheBarsBottomShowsTheLastPage) {
  list_.SetLineCount(100);
  Event(210, 35, 0, 1);
  EXPECT_TRUE(list_.dragging()) << "a press in the bar";
  Event(210, 30 + 100, 1, 1);
  // 100 / 100 x 91 is 91, held to the last top line, 90. The factor 91 is the count of top lines,
  // 0 to 90; with 90 instead, only the bar's very last pixel could reach the end.
  EXPECT_EQ(list_.GetScrollPosition(), 90);
  Event(210, 30 + 50, 1, 1);
  EXPECT_EQ(list_.GetScrollPosition(), 45) << "(50 / 100) x 91";
  Event(210, 30 + 5000, 1, 1);
  EXPECT_EQ(list_.GetScrollPosition(), 90) << "far below the bar";
  Event(210, 80, 1, 0);
  EXPECT_FALSE(list_.dragging()) << "a left release ends the drag";
  // The release that ends a drag must not count as a click on a line.
  EXPECT_EQ(list_.selects, 0);
  Event(50, 80, 1, 0);
  EXPECT_EQ(list_.selects, 1) << "a left release on the list";
  // Bit 1 is the right button, so 2 to 0 is a right release, reported apart from the selection.
  Event(50, 80, 2, 0);
  EXPECT_EQ(list_.rightReleases, 1);
  // 205 lies within the list's 20 to 220 but also within the bar, and the bar wins.
  Event(205, 80, 1, 0);
  EXPECT_EQ(list_.selects, 1) << "the bar is not part of the list";
}

TEST_F(ScrollDisplayTest, TheSelectedLineIsMarkedWhileItIsShown) {
  list_.SetLineCount(100);
  list_.setScrollPosition(10);
  list_.SetSelection(12);
  list_.DrawList();
  for (size_t i = 0; i < list_.lines().size(); ++i) {
    EXPECT_EQ(list_.lines()[i].selected, i == 2) << i;
  }
  list_.SetSelection(25);
  list_.DrawList();
  for (const TScrollLine& line : list_.lines()) {
    EXPECT_FALSE(line.selected);
  }
  // Ids count up from the layout's first one, 500 + 3. The text is still a single blank because
  // this subclass fills nothing in.
  EXPECT_EQ(list_.lines()[3].id, 503);
  EXPECT_EQ(list_.lines()[3].height, 10);
  EXPECT_STREQ(list_.lines()[3].text.c_str(), " ");
  // Appending to the old records would give 20 here.
  list_.Init(&target_, Layout());
  EXPECT_EQ(list_.lines().size(), 10u) << "a second Init makes the records anew";
}

TEST_F(ScrollDisplayTest, AHiddenListIgnoresTheMouseAndDrawsNothing) {
  list_.SetLineCount(100);
  // Hidden after the lines are set, so the press, the scroll and the Refresh below have something
  // they could act on.
  list_.SetVisible(false);
  Event(210, 35, 0, 1);
  EXPECT_FALSE(list_.dragging());
  list_.ScrollPageDown();
  list_.Refresh();
  EXPECT_EQ(list_.Draws(), 0);
  list_.SetVisible(true);
  // Showing the list again makes up for the skipped drawing with one redraw, however many changes
  // came before.
  EXPECT_EQ(list_.fills, 1);
  EXPECT_EQ(list_.lists, 1) << "Refresh, once";
  EXPECT_EQ(list_.thumbs, 1);
  // Already visible, so nothing is drawn again.
  list_.SetVisible(true);
  EXPECT_EQ(list_.lists, 1);
}

}  // namespace
}  // namespace screen
