// Pull-down menus driven by scripted keys and mouse moves: highlight moves, choices, switches
// between the menus of a bar, and what the menu window and the bar show meanwhile.
#include "platform/menu.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/color_palette.h"
#include "platform/guarded_memory.h"
#include "platform/input.h"
#include "platform/keyboard.h"
#include "platform/mouse_cursor.h"
#include "platform/window_manager.h"
#include "tests/support/input_script.h"
#include "tests/support/window_system_fixture.h"

namespace platform {
namespace {

using testing_support::InputStep;
using testing_support::KeySteps;

// Four different values, so a pixel read back tells whether text, paper, plain bar or selected
// title was drawn there.
constexpr int kText = 0x7FFF;
constexpr int kPaper = 0x0841;
constexpr int kBarColour = 0x0101;
constexpr int kTitleColour = 0x0202;

// The second entry is a separator: the highlight passes over it, but it keeps its place in the
// count, so Gamma is item 2.
const char* const kItems[] = {"Alpha", "", "Gamma", "Delta", "Omega"};
const char* const kFileItems[] = {"New", "Open"};
const char* const kEditItems[] = {"Cut", "", "Paste"};

// Opens menus in real windows and drives them with scripted input, then checks the answers and the
// pixels.
class MenuTest : public testing_support::WindowSystemTest {
 protected:
  void SetUp() override {
    WindowSystemTest::SetUp();
    StartLibrary();
    MouseShow();
  }
  void TearDown() override {
    // Ends a script that a test has left running, before the window system goes down.
    testing_support::StopInputScript();
    WindowSystemTest::TearDown();
  }

  // A bar window across the top with the menus "File" (key 'f') and "Edit" (key 'e').
  MenuBar* MakeBar() {
    barWindow_ = WindowCreate(0, 0, 200, 12, kBarColour, 0);
    auto* bar = static_cast<MenuBar*>(MemAlloc(sizeof(MenuBar)));
    *bar = MenuBar{barWindow_, {0, 0, 199, 11}, 2, {}, kBarColour, kTitleColour};
    bar->menus[0] = {{0, 0, 39, 11}, 'f', 2, kFileItems, kText, kPaper};
    bar->menus[1] = {{40, 0, 79, 11}, 'e', 3, kEditItems, kText, kPaper};
    // Through this record GetInput can find the bar: the menu key test only calls MakeBar and then
    // polls.
    WindowGetRecord(barWindow_)->menuBar = bar;
    return bar;
  }

  // Opens the items at (100, 100) and follows them through the script, which starts with the
  // buttons up and the cursor in the middle of the screen.
  int Track(const char* const* items, int count, std::vector<InputStep> script,
            MenuBar* bar = nullptr, int index = 0) {
    // An earlier row may have ended with the button pressed. Updating with the buttons up keeps
    // that press out of this row.
    backend().InjectMouse(0, 0, 0);
    MouseUpdate();
    MouseUpdate();
    MouseSetPosition(320, 240);
    Rect rect;
    int window = MenuOpen(items, count, 100, 100, kText, kPaper, &rect);
    EXPECT_GT(window, 0);
    // The script starts only after the menu is open, so its first step goes to MenuTrack.
    testing_support::StartInputScript(std::move(script));
    int answer = MenuTrack(window, rect, items, count, kText, kPaper, bar, index);
    testing_support::StopInputScript();
    // MenuTrack closes the window whatever it answers, so a caller must not use the handle
    // afterwards.
    EXPECT_EQ(WindowGetRecord(window), nullptr) << "the menu window is gone";
    return answer;
  }

  int barWindow_ = -1;
};

TEST_F(MenuTest, Open_SizesFramesAndListsTheItems) {
  Rect rect;
  int window = MenuOpen(kItems, 5, 100, 100, kText, kPaper, &rect);
  ASSERT_GT(window, 0);
  // Five letters of 6 pixels plus 4 make 34 columns, and five items of 10 rows plus 16 make 66.
  // The edges are inclusive, so the rectangle ends at 133 and 165.
  EXPECT_EQ(rect, (Rect{100, 100, 100 + 5 * 6 + 4 - 1, 100 + 5 * 10 + 16 - 1}));
  EXPECT_EQ(WindowGetRecord(window)->flags, kWindowStayOnTop | kWindowModal);
  const uint16_t* pixels = WindowGetBuffer(window);
  const int width = 34;
  EXPECT_EQ(pixels[0], ColorFromRGB555(0)) << "outer outline";
  EXPECT_EQ(pixels[width + 1], kText) << "inner outline";
  // Items begin at row 8, and the text at column 2, inside the two outlines. A letter takes five
  // columns and one of spacing, which puts the gap at column 7.
  EXPECT_EQ(pixels[8 * width + 2], kText) << "the first letter of the first item";
  EXPECT_EQ(pixels[8 * width + 7], kPaper) << "the spacing after it";
  EXPECT_EQ(ScreenPixel(102, 108), kText) << "the menu is on screen";
  // 47 items need 47 * 10 + 16 = 486 rows, more than the screen's 480; 46 would need 476.
  const std::vector<const char*> tall(47, "x");
  EXPECT_EQ(MenuOpen(tall.data(), 47, 0, 0, kText, kPaper, &rect), -1) << "taller than the screen";
}

TEST_F(MenuTest, Track_FollowsTheKeysAndClicksOnTitles) {
  MenuBar* bar = MakeBar();
  // The answer is an item's index, -1 when nothing was chosen, or a MenuSwitchTo value that asks
  // for another menu of the bar. In a script step, -1 as the key means no key.
  struct Case {
    const char* what;
    std::vector<InputStep> script;
    MenuBar* bar;
    int index;
    int answer;
  };
  const Case cases[] = {
      {"first item", KeySteps({kKeyDown, kKeyEnter}), nullptr, 0, 0},
      {"down skips the separator", KeySteps({kKeyDown, kKeyDown, kKeyEnter}), nullptr, 0, 2},
      {"up skips it too",
       KeySteps({kKeyDown, kKeyDown, kKeyDown, kKeyUp, kKeyUp, kKeyEnter}), nullptr, 0, 0},
      {"down stops at the last item",
       KeySteps({kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyEnter}), nullptr, 0, 4},
      {"up without a highlight", KeySteps({kKeyUp, kKeyEnter}), nullptr, 0, -1},
      {"enter without a highlight", KeySteps({kKeyEnter}), nullptr, 0, -1},
      {"escape", KeySteps({kKeyDown, kKeyEscape}), nullptr, 0, -1},
      {"sideways without a bar", KeySteps({kKeyLeft, kKeyRight, kKeyDown, kKeyEnter}), nullptr, 0, 0},
      {"left in the first menu", KeySteps({kKeyLeft, kKeyDown, kKeyEnter}), bar, 0, 0},
      {"right in the first menu", KeySteps({kKeyRight}), bar, 0, MenuSwitchTo(1)},
      {"right in the last menu", KeySteps({kKeyRight, kKeyEscape}), bar, 1, -1},
      {"left in the last menu", KeySteps({kKeyLeft}), bar, 1, MenuSwitchTo(0)},
      {"a click on another title", {{-1, 45, 5, os::kMouseLeft}}, bar, 0, MenuSwitchTo(1)},
      {"a click on its own title", {{-1, 5, 5, os::kMouseLeft}}, bar, 0, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Track(kItems, 5, c.script, c.bar, c.index), c.answer) << c.what;
    // No overruns means that MenuTrack finished within the script instead of polling on past its
    // end.
    EXPECT_EQ(testing_support::InputScriptOverruns(), 0) << c.what;
  }
}

TEST_F(MenuTest, Track_FollowsTheMouse) {
  // The menu at (100, 100): its items are rows 108 to 156 (136 with three items), ten rows an
  // item.
  const char* const empty[] = {"", "", ""};
  struct Case {
    const char* what;
    const char* const* items;
    std::vector<InputStep> script;
    int answer;
  };
  // The item under the cursor is (y - 108) / 10: y 112 is item 0, 120 and 125 are the separator,
  // 129 is item 2. Row 160 is below the items but still inside the window, which ends at row 165.
  const Case cases[] = {
      {"click on a hovered item",
       kItems,
       {{-1, 110, 125}, {-1, 110, 129}, {-1, 110, 129, os::kMouseLeft}},
       2},
      {"a separator under the cursor takes the highlight away",
       kItems,
       {{-1, 110, 112}, {-1, 110, 120}, {-1, 110, 120, os::kMouseLeft}},
       -1},
      {"a press in the rows below the items",
       kItems,
       {{-1, 110, 112}, {-1, 110, 160, os::kMouseLeft}},
       -1},
      {"click outside the menu", kItems, {{-1, 110, 112}, {-1, 50, 50, os::kMouseLeft}}, -1},
      {"nothing to highlight", empty, {{-1, 110, 112}, {-1, 110, 112, os::kMouseLeft}}, -1},
      {"keys go on from a mouse highlight", kItems, {{-1, 110, 112}, {kKeyDown}, {kKeyEnter}}, 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Track(c.items, c.items == kItems ? 5 : 3, c.script), c.answer) << c.what;
    EXPECT_EQ(testing_support::InputScriptOverruns(), 0) << c.what;
  }
}

TEST_F(MenuTest, BarRun_SwitchesMenusAndQueuesTheChosenItem) {
  MenuBar* bar = MakeBar();
  const uint16_t* barPixels = WindowGetBuffer(barWindow_);
  int nested = 0;
  // The title colours are copied while the Edit menu is open, because the bar is drawn back to
  // normal before MenuBarRun returns.
  uint16_t fileTitle = 0, editTitle = 0;
  int menuAt = -1;
  testing_support::StartInputScript({
      {kKeyRight},
      {kKeyDown, -1, -1, 0, [&] {
         // The nested run must be refused without disturbing the outer one, which goes on with the
         // rest of the script.
         nested = MenuBarRun(bar, 0);
         fileTitle = barPixels[5];
         editTitle = barPixels[45];
         // The Edit title covers columns 40 to 79 and ends at row 11, so this point lies just
         // below it.
         menuAt = WindowFindAtPoint(41, 13);
       }},
      {kKeyDown},
      // Enter, with 99 queued behind it.
      {99, -1, -1, 0, [] { InputAddKey(kKeyEnter); }},
  });
  EXPECT_EQ(MenuBarRun(bar, 0), 'e') << "the key of the menu the choice was made in";
  testing_support::StopInputScript();
  EXPECT_EQ(testing_support::InputScriptOverruns(), 0);
  EXPECT_EQ(nested, -1) << "a second menu while one is open";
  EXPECT_EQ(fileTitle, kBarColour);
  EXPECT_EQ(editTitle, kTitleColour) << "the open menu's title is shown selected";
  EXPECT_NE(menuAt, 0) << "the Edit menu drops below its title";
  EXPECT_NE(menuAt, barWindow_);
  EXPECT_EQ(barPixels[45], kBarColour) << "and back when it closes";
  // Paste is item 2 of the Edit menu. The 99 still waiting when the choice was made has to be
  // dropped, or it would be read along with the item.
  EXPECT_EQ(GetInput(), 2) << "the ring holds the item alone";
  EXPECT_EQ(GetInput(), -1);
  EXPECT_EQ(WindowCount(), 2);

  testing_support::StartInputScript(KeySteps({kKeyEscape}));
  EXPECT_EQ(MenuBarRun(bar, 1), -1);
  // The bar holds menus 0 and 1, so index 2 is refused without needing another script step.
  EXPECT_EQ(MenuBarRun(bar, 2), -1) << "no third menu";
}

TEST_F(MenuTest, TheMenuKeyOfTheInputPollRunsTheMenu) {
  MakeBar();
  // The poll that reads 'f' runs the whole menu and uses up the other keys. Two downs reach Open,
  // item 1, which the next GetInput hands out after the menu's own key.
  testing_support::StartInputScript(KeySteps({'f', kKeyDown, kKeyDown, kKeyEnter}));
  int answer = kInputNothing;
  for (int poll = 0; poll < 3 && answer == kInputNothing; ++poll) {
    answer = GetInput();
  }
  testing_support::StopInputScript();
  EXPECT_EQ(answer, 'f');
  EXPECT_EQ(GetInput(), 1);
}

}  // namespace
}  // namespace platform
