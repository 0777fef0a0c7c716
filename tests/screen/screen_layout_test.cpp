// The screen layout table: the look-up, the binding to the screen window, the given rows of every
// layout, and a place on the screen for everything the game screen puts in each layout.
#include "screen/screen_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace screen {
namespace {

// Reads the table of screen rectangles back through GetLayoutRect, which answers for whichever
// layout SetCurrentLayout chose last, so the current layout is state shared by all the tests here.
// The fixture binds the table to window number 7 and a 640 x 480 pixel buffer before a test, and
// unbinds it and returns to layout 0 afterwards. At() switches the layout and copies one entry's
// edges into a Row, and the table-driven tests walk layouts and elements with it. An edge of -1
// stands for an entry with no place in that layout.
struct Row {
  int left, top, right, bottom;
};

class ScreenLayoutTest : public ::testing::Test {
 protected:
  // No window is made here: 7 is only a number that the look-up test expects to find again in the
  // entries.
  void SetUp() override { BindScreenLayouts(7, screen_.data()); }
  // The entries hold pointers into screen_, which is freed with the fixture, so the binding is
  // dropped while the buffer still exists. Layout 0 is put back because the look-up test relies on
  // starting there.
  void TearDown() override {
    SetCurrentLayout(0);
    BindScreenLayouts(0, nullptr);
  }

  // Leaves the given layout selected for the caller. The result is not checked for null, so the
  // element must lie in 0 to kLayoutElements - 1.
  static Row At(int layout, int element) {
    SetCurrentLayout(layout);
    const WindowRect* r = GetLayoutRect(element);
    return {r->left, r->top, r->right, r->bottom};
  }

  std::vector<uint16_t> screen_ = std::vector<uint16_t>(640 * 480);
};

TEST_F(ScreenLayoutTest, LooksUpElementsOfTheCurrentLayoutBoundToTheScreenWindow) {
  // The two nearest indexes outside the table, one on each side, give null instead of an entry.
  EXPECT_EQ(GetLayoutRect(-1), nullptr);
  EXPECT_EQ(GetLayoutRect(kLayoutElements), nullptr);
  const WindowRect* map = GetLayoutRect(kMapViewElement);
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->left, 131);
  EXPECT_EQ(map->top, 0);
  EXPECT_EQ(map->right, 639);
  EXPECT_EQ(map->bottom, 479);
  EXPECT_EQ(map->pitch, 640);
  EXPECT_EQ(map->window, 7);
  // An entry's pixel pointer is its top-left corner, top x pitch + left; with top 0 that is just
  // 131 pixels into the buffer.
  EXPECT_EQ(map->pixels, screen_.data() + 131);
  // The other rows hold inclusive edges, such as 639 and 479 for the map view. Element 0 holds the
  // full size instead, which is why the bounds check at the end of the file starts at element 1.
  EXPECT_EQ(GetLayoutRect(kWholeScreenElement)->right, 640) << "element 0 is stored as 0, 0, 640, 480";
  EXPECT_EQ(GetLayoutRect(kWholeScreenElement)->pixels, screen_.data());
  // Element 20 starts at left 135, top 265, so its pointer is 265 x 640 + 135 = 169735 pixels in.
  EXPECT_EQ(GetLayoutRect(20)->pixels, screen_.data() + 265 * 640 + 135);

  const WindowRect* info = GetLayoutRect(kInfoAreaElement);
  EXPECT_EQ(info->left, -1);
  EXPECT_EQ(info->bottom, -1);
  EXPECT_EQ(info->pixels, nullptr) << "no pointer is formed for an empty entry";
  EXPECT_TRUE(IsEmptyLayoutRect(*info));

  SetCurrentLayout(6);
  EXPECT_EQ(GetLayoutRect(kMapViewElement)->left, 164);
  // kLayoutCount is one past the last layout, the smallest number that must be refused.
  SetCurrentLayout(kLayoutCount);
  EXPECT_EQ(CurrentLayout(), 6) << "no such layout: the current one stays";
}

TEST_F(ScreenLayoutTest, BindingPutsRunTimeChangesBack) {
  // The look-up hands out a pointer into the table itself, so this write lasts until the next
  // binding restores the given rows.
  GetLayoutRect(kInfoAreaElement)->left = 10;
  BindScreenLayouts(7, screen_.data());
  EXPECT_EQ(GetLayoutRect(kInfoAreaElement)->left, -1);
}

TEST_F(ScreenLayoutTest, EveryLayoutHasItsGivenRows) {
  struct Case {
    int layout;
    int element;
    Row row;
  };
  // Mirroring swaps the edges: element 95 spans 233 to 530 in layout 0, so in layout 1 it spans
  // 640 - 530 = 110 to 640 - 233 = 407. Element 97 spans 233 to 639 in layout 3 and, about 639, 0
  // to 406 in layout 4.
  const Case cases[] = {
      {1, 94, {0, 0, 509, 479}},     {2, 94, {0, 0, 639, 479}},     {3, 94, {0, 0, 639, 479}},
      {4, 94, {0, 0, 639, 479}},     {5, 94, {0, 0, 639, 479}},     {6, 94, {164, 0, 639, 479}},
      {0, 95, {233, 34, 530, 447}},  {1, 95, {110, 34, 407, 447}},  {2, 95, {155, 80, 639, 479}},
      {3, 95, {233, 43, 545, 445}},  {4, 95, {90, 43, 406, 445}},   {5, 95, {156, 93, 639, 479}},
      {6, 95, {227, 0, 563, 449}},   {0, 97, {233, 34, 574, 447}},  {1, 97, {66, 34, 407, 447}},
      {2, 97, {155, 80, 639, 479}},  {3, 97, {233, 43, 639, 445}},  {4, 97, {0, 43, 406, 445}},
      {5, 97, {156, 93, 639, 479}},  {6, 97, {191, 0, 639, 448}},   {0, 113, {160, 155, 171, 169}},
      {3, 105, {494, 1, 544, 17}},   {0, 35, {50, 0, 590, 2}},      {5, 46, {0, 0, 50, 2}},
      // The mirrored layouts: layout 1 about x = 640, layout 4 about 639, pairs kept in order.
      {1, 32, {525, 235, 636, 346}}, {1, 5, {489, 2, 554, 14}},     {1, 6, {568, 2, 633, 14}},
      {4, 32, {510, 246, 621, 357}}, {4, 5, {491, 1, 558, 12}},     {4, 6, {572, 1, 638, 12}},
      {4, 24, {541, 413, 586, 435}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "layout " << c.layout << " element " << c.element);
    const Row r = At(c.layout, c.element);
    EXPECT_EQ(r.left, c.row.left);
    EXPECT_EQ(r.top, c.row.top);
    EXPECT_EQ(r.right, c.row.right);
    EXPECT_EQ(r.bottom, c.row.bottom);
  }
  for (int layout = 0; layout < kLayoutCount; ++layout) {
    SetCurrentLayout(layout);
    EXPECT_TRUE(IsEmptyLayoutRect(*GetLayoutRect(kInfoAreaElement))) << "layout " << layout;
  }
}

// What the game screen places in each layout: its panes and its control buttons, the frame pieces
// and the edge-scroll strips. Each such element needs a place on the screen in the layouts that
// show it, and no place in the others.
TEST_F(ScreenLayoutTest, EveryElementTheGameScreenShowsHasAPlaceOnTheScreen) {
  struct Use {
    int element;
    // The layouts in which the element must have a place; an empty list means it must be an empty
    // entry in all seven.
    std::vector<int> layouts;
  };
  const std::vector<int> all = {0, 1, 2, 3, 4, 5, 6};
  const std::vector<int> panels = {0, 1, 3, 4};
  const Use uses[] = {
      {75, {0, 1, 3, 4, 6}}, {76, {0, 1, 3, 4, 6}}, {77, all},  {78, {}}, {79, {0, 1, 2, 3, 4, 5}},
      {80, all},  {81, all},  {82, {0, 1, 2, 3, 4, 5}}, {7, {0, 1, 3, 4, 6}}, {8, {0, 1, 3, 4, 6}},
      {17, all},  {18, all},  {19, {0, 1, 2, 3, 4, 5}}, {20, {0, 1, 2, 3, 4, 5}}, {32, all},
      {5, all},   {6, all},   {15, panels}, {16, panels}, {14, panels}, {9, {}}, {10, {}},
      {23, {0, 1, 3, 4, 6}}, {31, {0, 1, 3, 4, 6}}, {33, {0, 1, 2, 3, 4, 5}}, {34, {0, 1, 2, 3, 4, 5}},
      {4, {0, 1, 2, 3, 4, 5}}, {105, {0, 1, 2, 3, 4, 5}}, {104, {0, 1, 2, 3, 4, 5}},
      {47, {6}},  {50, {6}},  {51, {6}},  {62, {6}},  {102, panels}, {103, panels}, {98, panels},
      {106, panels}, {117, panels}, {83, all}, {84, all}, {35, all}, {46, all}, {94, all},
  };
  for (const Use& use : uses) {
    for (int layout = 0; layout < kLayoutCount; ++layout) {
      SCOPED_TRACE(testing::Message() << "layout " << layout << " element " << use.element);
      const Row r = At(layout, use.element);
      const bool wanted = std::find(use.layouts.begin(), use.layouts.end(), layout) != use.layouts.end();
      // Checks both ways: a missing place fails where the element is shown, and a stray place
      // fails where it is not.
      EXPECT_EQ(r.left != -1, wanted);
    }
  }
  for (int layout = 0; layout < kLayoutCount; ++layout) {
    // Goes through the whole table, not only the elements listed above, so a bad row of an
    // unlisted element is caught too.
    for (int element = 1; element < kLayoutElements; ++element) {
      const Row r = At(layout, element);
      if (r.left == -1) {
        continue;
      }
      SCOPED_TRACE(testing::Message() << "layout " << layout << " element " << element);
      EXPECT_GE(r.left, 0);
      EXPECT_GE(r.top, 0);
      // Edges are inclusive, so left equal to right is still one pixel wide and allowed.
      EXPECT_LE(r.left, r.right);
      EXPECT_LE(r.top, r.bottom);
      EXPECT_LE(r.right, 639);
      EXPECT_LE(r.bottom, 479);
    }
  }
}

}  // namespace
}  // namespace screen
