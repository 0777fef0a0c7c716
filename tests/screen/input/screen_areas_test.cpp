// The screen areas under the mouse, the edge strips' directions and the help texts.
#include "screen/input/screen_areas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/mouse_cursors.h"
#include "screen/screen_layout.h"
#include "tests/support/game_screen_fixture.h"

namespace screen {
namespace {

class ScreenAreasTest : public testing_support::GameScreenFixture {
 protected:
  void SetUp() override {
    GameScreenFixture::SetUp();
    StartGame(tools::MapFixtureWorld(), 32, 0, 16 * 64, 16 * 64);
  }
};

TEST_F(ScreenAreasTest, TheFirstRectangleHoldingThePointIsTheArea) {
  const WindowRect* map = GetLayoutRect(kMapViewElement);
  EXPECT_EQ(FindScreenAreaAtMouse((map->left + map->right) / 2, (map->top + map->bottom) / 2),
            kMapArea);
  // Edges are inside.
  const WindowRect* minimap = GetLayoutRect(kMinimapArea);
  EXPECT_EQ(FindScreenAreaAtMouse(minimap->left, minimap->top), kMinimapArea);
  EXPECT_EQ(FindScreenAreaAtMouse(minimap->right, minimap->bottom), kMinimapArea);
  // The message box's area over the map counts as the map.
  ShowMessageBox("Here.");
  const WindowRect* box = GetLayoutRect(kMessageBoxArea);
  ASSERT_FALSE(IsEmptyLayoutRect(*box));
  EXPECT_EQ(FindScreenAreaAtMouse(box->left + 1, box->top + 1), kMapArea);
  // An edge strip comes before the map.
  const WindowRect* right = GetLayoutRect(38);
  ASSERT_FALSE(IsEmptyLayoutRect(*right));
  EXPECT_EQ(FindScreenAreaAtMouse(right->left, (right->top + right->bottom) / 2), 38);
  // Off the screen nothing holds the point.
  EXPECT_EQ(FindScreenAreaAtMouse(-5, -5), kNoArea);
  // A rectangle the layout leaves out is passed over.
  WindowRect* popup = GetLayoutRect(kPopupArea);
  ASSERT_TRUE(IsEmptyLayoutRect(*popup));
}

TEST(ScreenAreaTablesTest, EdgeStripsScrollTowardTheirEdgeAndShowItsArrow) {
  struct Case {
    int area;
    int dx;
    int dy;
    int cursor;
  };
  const std::vector<Case> cases = {
      {35, 0, -1, ARROW_N},  {36, 1, -1, ARROW_NE}, {37, 1, -1, ARROW_NE},  {38, 1, 0, ARROW_E},
      {39, 1, 1, ARROW_SE},  {40, 1, 1, ARROW_SE},  {41, 0, 1, ARROW_S},    {42, -1, 1, ARROW_SW},
      {43, -1, 1, ARROW_SW}, {44, -1, 0, ARROW_W},  {45, -1, -1, ARROW_NW}, {46, -1, -1, ARROW_NW},
      {34, 0, 0, HANDPTR},   {47, 0, 0, HANDPTR},
  };
  for (const Case& c : cases) {
    int dx = 9;
    int dy = 9;
    EdgeScrollDirection(c.area, &dx, &dy);
    EXPECT_EQ(dx, c.dx) << c.area;
    EXPECT_EQ(dy, c.dy) << c.area;
    EXPECT_EQ(GetAreaCursor(c.area), c.cursor) << c.area;
  }
}

TEST(ScreenAreaTablesTest, HelpTextsByArea) {
  EXPECT_STREQ(ScreenAreaHelpText(3, false), "Click to End Current Turn");
  EXPECT_STREQ(ScreenAreaHelpText(34, false), "Toggle Combat Units Only");
  EXPECT_STREQ(ScreenAreaHelpText(70, false), "Spy Cam 8");
  EXPECT_STREQ(ScreenAreaHelpText(81, false), "Mining Resource indicator");
  // The Chat button tells of the briefing outside remote play.
  EXPECT_STREQ(ScreenAreaHelpText(kChatArea, true), "Opens the Chat Window");
  EXPECT_STREQ(ScreenAreaHelpText(kChatArea, false), "Display Mission Briefing");
  for (int none : {0, 1, 2, 35, 62, 82, kBriefingArea, 84, 94, 96}) {
    EXPECT_STREQ(ScreenAreaHelpText(none, false), "") << none;
  }
}

}  // namespace
}  // namespace screen
