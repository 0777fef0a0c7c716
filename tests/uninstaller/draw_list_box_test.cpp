// The summary's list box: hot tracking under the moving mouse, Ctrl and Shift selection, the
// early key hook, showing without a redraw, and its index checks.
#include "uninstaller/ui/draw_list_box.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "os/headless_backend.h"
#include "uninstaller/ui/desktop.h"
#include "uninstaller/ui/form.h"
#include "uninstaller/ui/virtual_keys.h"

namespace uninstaller::ui {
namespace {

// A list of five items is driven by direct calls to its mouse and key methods, with no desktop
// except in the two drawing tests. Rows are 13 pixels high, so y / 13 gives the item and anything
// from 65 down is below the last one. The current item and the selected items are separate states:
// they go together in single selection and part ways once multiSelect is set. runs_ records the
// current item each time OnMouseRun fires.
class DrawListBoxTest : public ::testing::Test {
 protected:
  DrawListBoxTest() : form_("test", 200, 100), box_(&form_) {
    box_.SetItemHeight(13);
    for (const char* text : {"zero", "one", "two", "three", "four"}) {
      box_.Add(text);
    }
    box_.OnMouseRun = [this](TDrawBox& box) { runs_.push_back(box.itemIndex()); };
  }

  // Collects the selected indexes in ascending order, so expectations do not depend on the order
  // of the clicks.
  std::vector<int> SelectedItems() const {
    std::vector<int> selected;
    for (int i = 0; i < box_.count(); ++i) {
      if (box_.Selected(i)) {
        selected.push_back(i);
      }
    }
    return selected;
  }

  Form form_;
  TDrawBox box_;
  std::vector<int> runs_;
};

TEST_F(DrawListBoxTest, HotTrackingMakesTheItemUnderTheMouseCurrent) {
  struct Step {
    Point to;
    int itemIndex;  // afterwards
    std::vector<int> runs;
  };
  // The steps build on each other, and runs lists all the calls so far, not just those of the
  // step.
  const Step steps[] = {
      {{5, 14}, 1, {1}},       // onto "one"
      {{5, 14}, 1, {1}},       // the same point again: nothing fires
      {{6, 20}, 1, {1, 1}},    // another point on the same item fires again
      {{5, 60}, 4, {1, 1, 4}}, // "four"
      {{5, 65}, 4, {1, 1, 4}}, // below the last item: nothing changes, nothing fires
      {{5, 0}, 0, {1, 1, 4, 0}},
  };
  for (const Step& step : steps) {
    box_.MouseMove(step.to, {});
    EXPECT_EQ(box_.itemIndex(), step.itemIndex) << step.to.x << "," << step.to.y;
    EXPECT_EQ(runs_, step.runs) << step.to.x << "," << step.to.y;
  }
  EXPECT_EQ(box_.SelCount(), 1) << "single selection: the current item is the selected one";
}

TEST_F(DrawListBoxTest, WithMultipleSelectionHotTrackingSelectsNothing) {
  box_.multiSelect = true;
  box_.MouseMove({5, 30}, {});
  EXPECT_EQ(box_.itemIndex(), 2);
  EXPECT_EQ(box_.SelCount(), 0);
}

// The current item starts at -1, meaning none. A height of zero has to be caught before the mouse
// position is divided by it.
TEST_F(DrawListBoxTest, WithoutMoveSenseOrItemHeightTheMouseMovesNothing) {
  box_.MoveSense = false;
  box_.MouseMove({5, 30}, {});
  EXPECT_EQ(box_.itemIndex(), -1);
  box_.MoveSense = true;
  box_.SetItemHeight(0);
  box_.MouseMove({5, 30}, {});
  EXPECT_EQ(box_.itemIndex(), -1);
  EXPECT_TRUE(runs_.empty());
}

TEST_F(DrawListBoxTest, CtrlTogglesAndShiftTakesTheRangeFromTheLastClick) {
  box_.multiSelect = true;
  struct Click {
    int item;
    ShiftState shift;
    std::vector<int> selected;
  };
  // ShiftState holds Shift first, then Ctrl. Each click starts from the selection and anchor the
  // previous one left.
  const Click clicks[] = {
      {1, {}, {1}},
      {3, {true, false}, {1, 2, 3}},   // Shift: from "one" to "three"
      {0, {true, false}, {0, 1}},      // Shift again: still from "one", the rest let go
      {4, {false, true}, {0, 1, 4}},   // Ctrl adds "four" and moves the anchor there
      {1, {false, true}, {0, 4}},      // Ctrl again takes "one" away; the anchor moves to "one"
      {3, {true, true}, {0, 1, 2, 3, 4}},  // Ctrl+Shift adds the range to what is there
      {2, {}, {2}},                    // a plain click keeps one
  };
  for (const Click& click : clicks) {
    box_.MouseDown(MouseButton::Left, {5, click.item * 13 + 3}, click.shift);
    EXPECT_EQ(SelectedItems(), click.selected) << "click on " << click.item;
  }
  // 90 / 13 is row 6, past the last item, which is row 4.
  box_.MouseDown(MouseButton::Left, {5, 90}, {});
  EXPECT_EQ(SelectedItems(), std::vector<int>{2}) << "below the items nothing changes";
}

TEST_F(DrawListBoxTest, AKeyHandlerThatZeroesTheKeyStopsIt) {
  box_.SetItemIndex(1);
  // The handler gets the key by pointer and runs ahead of the list's own handling; a zero written
  // there leaves the list nothing to act on.
  box_.OnKeyDown = [](TCustomDrawListBox&, int* key, ShiftState) {
    if (*key == kVkDown) {
      *key = 0;
    }
  };
  int key = kVkDown;
  box_.KeyDown(&key, {});
  EXPECT_EQ(box_.itemIndex(), 1);
  key = kVkUp;
  box_.KeyDown(&key, {});
  EXPECT_EQ(box_.itemIndex(), 0) << "other keys go on to the list";
  // The same handler is still set, but Down now moves from item 0 to item 1.
  box_.OverKeyDown = false;
  key = kVkDown;
  box_.KeyDown(&key, {});
  EXPECT_EQ(box_.itemIndex(), 1) << "without OverKeyDown the handler is not asked first";
}

TEST_F(DrawListBoxTest, ShiftWithArrowKeysExtendsTheSelection) {
  box_.multiSelect = true;
  // The click on "one" sets the anchor, and each Shift+Down stretches the range from there by one
  // item.
  box_.MouseDown(MouseButton::Left, {5, 14}, {});
  // The key is set anew before each call, as KeyDown takes it by pointer and may change it.
  int key = kVkDown;
  box_.KeyDown(&key, {true, false});
  key = kVkDown;
  box_.KeyDown(&key, {true, false});
  EXPECT_EQ(SelectedItems(), (std::vector<int>{1, 2, 3}));
  key = kVkHome;
  box_.KeyDown(&key, {false, true});
  EXPECT_EQ(box_.itemIndex(), 0);
  EXPECT_EQ(SelectedItems(), (std::vector<int>{1, 2, 3})) << "Ctrl moves the current item alone";
}

TEST_F(DrawListBoxTest, IndexesOutOfRangeThrow) {
  try {
    box_.Selected(5);
    FAIL() << "no exception";
  } catch (const std::out_of_range& error) {
    EXPECT_STREQ(error.what(), "List index out of bounds (5)");
  }
  EXPECT_THROW(box_.SetSelected(-1, true), std::out_of_range);
  EXPECT_THROW(box_.ItemText(7), std::out_of_range);
  EXPECT_THROW(box_.SetItemIndex(5), std::out_of_range);
  // -1 is accepted here, though not by SetSelected, because it clears the current item.
  EXPECT_NO_THROW(box_.SetItemIndex(-1));
}

TEST_F(DrawListBoxTest, WithTotalCtrlOverDrawShowingAndHidingDoNotRedraw) {
  os::HeadlessBackend backend(os::kPixelFormat565);
  Desktop desktop(backend);
  ASSERT_TRUE(desktop.Open("test"));
  desktop.Show(form_);
  // Showing the form has already painted it, so a later repaint request can only come from the
  // list.
  ASSERT_FALSE(desktop.needsRepaint());
  box_.SetVisible(false);
  EXPECT_FALSE(desktop.needsRepaint());
  box_.TotalCtrlOverDraw = false;
  box_.SetVisible(true);
  EXPECT_TRUE(desktop.needsRepaint());
  // The desktop is local and is destroyed before the fixture's form, so the form has to be
  // detached from it first.
  desktop.Hide(form_);
}

TEST_F(DrawListBoxTest, SelectedItemsAreDrawnHighlightedWhenAsked) {
  os::HeadlessBackend backend(os::kPixelFormat565);
  Desktop desktop(backend);
  ASSERT_TRUE(desktop.Open("test"));
  box_.SetBounds({0, 0, 100, 65});
  box_.multiSelect = true;
  box_.SetSelected(1, true);
  desktop.Show(form_);
  // 13 + 6 puts the point 19 pixels down the list, inside row 1 (13 to 25), and x 90 is far enough
  // right to hit the background and not the text.
  Point row = form_.ScreenOrigin() + Point{kFormBorder + 90, kFormBorder + kFormCaptionHeight + 1 + 13 + 6};
  uint16_t white = 0xFFFF;
  EXPECT_EQ(backend.Pixel(row.x, row.y), white) << "the old drawing hides the selection";
  box_.highlightSelection = true;
  // The flag is set directly, so the test asks for the redraw itself; ProcessMessages then paints
  // it.
  box_.Invalidate();
  desktop.ProcessMessages();
  EXPECT_EQ(backend.Pixel(row.x, row.y), 0x0010) << "navy, as the selection colour";
  desktop.Hide(form_);
}

}  // namespace
}  // namespace uninstaller::ui
