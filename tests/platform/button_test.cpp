// Buttons under a scripted mouse: the codes each kind queues or hands to its callbacks, toggles,
// groups, hover, the disabled state and modal windows, and the picture in the window's buffer
// after each step.
#include "platform/button.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "os/headless_backend.h"
#include "platform/color_palette.h"
#include "platform/input.h"
#include "platform/mouse_cursor.h"
#include "platform/window_manager.h"
#include "tests/support/input_script.h"
#include "tests/support/test_font.h"
#include "tests/support/window_system_fixture.h"

namespace platform {
namespace {

// Plays mouse movements and clicks to buttons and checks what comes out: the codes from GetInput,
// the calls recorded by the callbacks, and the colours in the window's buffer or on the screen.
// The window's corner is at (100, 100) of the screen, so a button made at x = 20 is pointed at
// with (125, 115) and looked at with Shown(25, 15). Poll performs one step and one poll; Polls and
// Click chain such steps and then empty the queue. Recorded calls are kept in globals that SetUp
// clears, and each picture is one flat colour, so a single pixel identifies it.
constexpr int kSize = 10;
constexpr uint16_t kPaper = 0x0841;
// Pictures of one colour each: up, down, hover, and the three disabled ones.
constexpr uint16_t kUp = 0x1111, kDown = 0x2222, kHover = 0x3333;
constexpr uint16_t kDimUp = 0x4444, kDimDown = 0x5555, kDimHover = 0x6666;

// Codes of a button: enter 1, exit 2, press 3, release 4, and 10 times more for the next.
struct Codes {
  int enter, exit, press, release;
};
// The last digit tells the event and the digits before it the button: 13 is the press of button 1,
// and 2 the exit of button 0.
constexpr Codes CodesOf(int n) { return {10 * n + 1, 10 * n + 2, 10 * n + 3, 10 * n + 4}; }

std::vector<std::pair<int, int>> calls;  // (id, code) of every callback
std::vector<void*> callUsers;              // and the user data each received
// Both vectors grow together, so an entry of callUsers belongs to the call at the same index.
void Record(int id, int code, void* user) {
  calls.emplace_back(id, code);
  callUsers.push_back(user);
}
std::vector<int> fullIds;
// Receives the id of the button whose press a full group refused.
void RecordFull(int id) { fullIds.push_back(id); }

class ButtonTest : public testing_support::WindowSystemTest {
 protected:
  void SetUp() override {
    WindowSystemTest::SetUp();
    StartLibrary();
    MouseShow();
    // These vectors are globals and would otherwise carry calls over from the test before.
    calls.clear();
    callUsers.clear();
    fullIds.clear();
    // The pictures are filled before any button is made and keep their size afterwards, so the
    // data() pointers given to buttons stay valid for the whole test.
    for (auto [image, colour] : {std::pair{&up_, kUp}, {&down_, kDown}, {&hover_, kHover},
                                 {&dimUp_, kDimUp}, {&dimDown_, kDimDown}, {&dimHover_, kDimHover}}) {
      image->assign(kSize * kSize, colour);
    }
    window_ = WindowCreate(100, 100, 200, 100, kPaper, 0);
    WindowDraw(window_);
  }
  void TearDown() override {
    // Ends a script that a test left running when an assertion stopped it early, before the window
    // system goes down.
    testing_support::StopInputScript();
    WindowSystemTest::TearDown();
  }

  // A button of the standard pictures at (x, y) of the window; button n has CodesOf(n).
  int Make(int n, int x, int flags = 0, int window = -1) {
    const Codes c = CodesOf(n);
    // The button covers rows 10 to 19 and ten columns from x. The window argument defaults to -1
    // because a default argument cannot name the member window_.
    int id = ButtonCreate(window == -1 ? window_ : window, x, 10, kSize, kSize, c.enter, c.exit,
                          c.press, c.release, up_.data(), down_.data(), hover_.data(), flags);
    EXPECT_GT(id, 0);
    return id;
  }

  // Moves the hot spot to (x, y) of the screen with the buttons given down, polls once and
  // answers the code GetInput hands out, or -1.
  int Poll(int x, int y, uint8_t buttons = 0) {
    int nowX = 0, nowY = 0;
    MouseGetPosition(&nowX, &nowY);
    // The injected movement is relative, so the current position is read first and the difference
    // is sent.
    backend().InjectMouse(x - nowX, y - nowY, buttons);
    int code = GetInput();
    // GetInput can answer negative values that are not codes; they are folded into -1 here so that
    // tests see either a code or nothing.
    return code >= 0 ? code : -1;
  }
  // Every code the polls hand out, and whatever the ring still holds.
  std::vector<int> Polls(const std::vector<std::pair<int, int>>& points, std::vector<uint8_t> buttons) {
    std::vector<int> codes;
    for (size_t i = 0; i < points.size(); ++i) {
      // Each point needs its own entry in buttons, since both are read with the same index.
      int code = Poll(points[i].first, points[i].second, buttons[i]);
      if (code != -1) {
        codes.push_back(code);
      }
    }
    // Only -1 ends the draining. Other negative values are skipped, as codes may still be queued
    // behind them.
    for (int code = GetInput(); code != -1; code = GetInput()) {
      if (code >= 0) {
        codes.push_back(code);
      }
    }
    return codes;
  }
  // A left click at the point: the mouse comes there (leaving a button takes one poll, coming
  // over the next another), is pressed, then released.
  std::vector<int> Click(int x, int y) {
    // The result also holds the exit and enter codes if the mouse had to travel: coming from
    // button 1 to button 2 it starts with 12, 21. If the mouse is already over the button, only
    // the press and release remain.
    return Polls({{x, y}, {x, y}, {x, y}, {x, y}}, {0, 0, 1, 0});
  }

  // The colour of the window's buffer at (x, y) of the window.
  uint16_t Shown(int x, int y, int window = -1) const {
    int id = window == -1 ? window_ : window;
    // Reads the window's own buffer, which can differ from the screen until the window is shown;
    // ScreenPixel covers the other side.
    return WindowGetBuffer(id)[y * WindowGetWidth(id) + x];
  }

  int window_ = -1;
  std::vector<uint16_t> up_, down_, hover_, dimUp_, dimDown_, dimHover_;
};

TEST_F(ButtonTest, Create_RefusesButtonsOutsideTheWindowAndHandsOutTheLowestFreeId) {
  const uint16_t* up = up_.data();
  struct Case {
    const char* what;
    int window, x, y, width, height;
    const uint16_t *upImage, *downImage;
  };
  // The window is 200 x 100 and the button 10 x 10, so x = 190 and y = 90 are the last positions
  // that fit; 191 and 91 miss by one pixel.
  const Case cases[] = {
      {"unknown window", 33, 0, 0, 10, 10, up, nullptr},
      {"left of the window", window_, -1, 0, 10, 10, up, nullptr},
      {"past the right edge", window_, 191, 0, 10, 10, up, nullptr},
      {"past the bottom", window_, 0, 91, 10, 10, up, nullptr},
      {"no width", window_, 0, 0, 0, 10, up, nullptr},
      {"negative height", window_, 0, 0, 10, -10, up, nullptr},
      {"down picture without up", window_, 0, 0, 10, 10, nullptr, up},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ButtonCreate(c.window, c.x, c.y, c.width, c.height, -1, -1, -1, -1, c.upImage,
                           c.downImage, nullptr, 0),
              -1)
        << c.what;
  }
  int other = WindowCreate(0, 0, 50, 50, 0, 0);
  EXPECT_EQ(Make(0, 0), 1);
  EXPECT_EQ(Make(0, 0, 0, other), 2) << "ids are unique over all windows";
  EXPECT_EQ(Make(0, 20), 3);
  EXPECT_EQ(ButtonDelete(1), 0);
  EXPECT_EQ(ButtonDelete(1), -1);
  // Id 1 is free again after the deletion and is handed out before 4, even though it belonged to a
  // button of another window.
  EXPECT_EQ(Make(0, 40, 0, other), 1);
  EXPECT_EQ(Shown(40, 10, other), kUp) << "the up picture is drawn into the buffer";
  // This window starts at (0, 0), so the same coordinates hold on the screen, and no WindowDraw
  // was called for it.
  EXPECT_EQ(ScreenPixel(40, 10), 0) << "but not put on the screen";
}

TEST_F(ButtonTest, PlainButton_QueuesItsCodesOrHandsThemToItsCallbacks) {
  struct Case {
    const char* what;
    bool callbacks;
    int flags;
    std::vector<int> queued;
    std::vector<int> called;
  };
  // Setting a callback takes the code out of the queue; kButtonAlwaysQueue delivers it both ways.
  // The sequence 1, 3, 4, 2 is enter, press, release, exit.
  const Case cases[] = {
      {"no callbacks", false, 0, {1, 3, 4, 2}, {}},
      {"callbacks", true, 0, {}, {1, 3, 4, 2}},
      {"callbacks and always queue", true, kButtonAlwaysQueue, {1, 3, 4, 2}, {1, 3, 4, 2}},
  };
  for (const Case& c : cases) {
    calls.clear();
    callUsers.clear();
    int id = Make(0, 20, c.flags);
    // Only its address matters: each callback must receive this very pointer.
    int owner = 0;  // what the callbacks are handed: the object behind the button
    if (c.callbacks) {
      ButtonSetCallbacks(id, Record, Record, Record, Record, &owner);
    }
    std::vector<uint16_t> pictures;
    std::vector<int> queued;
    // Over it, press, release, and away to another part of the window.
    for (auto [x, buttons] : {std::pair{125, 0}, {125, 1}, {125, 0}, {180, 0}}) {
      // Each step is polled once and its picture sampled straight after, which ties the codes and
      // the colours to the same step.
      int code = Poll(x, 115, static_cast<uint8_t>(buttons));
      if (code != -1) {
        queued.push_back(code);
      }
      pictures.push_back(Shown(25, 15));
    }
    EXPECT_EQ(queued, c.queued) << c.what;
    std::vector<int> called;
    for (auto [callId, code] : calls) {
      EXPECT_EQ(callId, id);
      called.push_back(code);
    }
    EXPECT_EQ(called, c.called) << c.what;
    // Every recorded call must carry the owner; without callbacks the expected list is empty.
    EXPECT_EQ(callUsers, std::vector<void*>(c.called.size(), &owner)) << c.what;
    EXPECT_EQ(pictures, (std::vector<uint16_t>{kHover, kDown, kHover, kUp})) << c.what;
    // Screen point (129, 119) is the button's bottom right pixel, (29, 19) of the window, so the
    // picture has to be shown right to its corner.
    EXPECT_EQ(ScreenPixel(129, 119), kUp) << c.what << ": the screen shows the up picture";
    // The next case puts its button at the same place, so this one has to go first.
    ButtonDelete(id);
  }
}

TEST_F(ButtonTest, LeavingTheWindowExitsTheHoverButton) {
  Make(0, 20);
  // The second point lies outside the window altogether, so no move within the window announces
  // the exit.
  EXPECT_EQ(Polls({{125, 115}, {20, 20}}, {0, 0}), (std::vector<int>{1, 2}));
  EXPECT_EQ(Shown(25, 15), kUp);
  EXPECT_EQ(Polls({{20, 30}}, {0}), std::vector<int>{}) << "nothing more once out";
}

TEST_F(ButtonTest, Toggles_ChangeOnReleaseOrOnPressAndMayStayPressed) {
  struct Case {
    const char* what;
    int flags;
    std::vector<int> firstClick, secondClick;
    int pressedAfterFirst, pressedAfterSecond;
    std::vector<uint16_t> firstPictures;  // after the press and after the release
  };
  // A toggle spreads its two codes over two clicks: the first gives only the press code 3, the
  // second only the release code 4. With kButtonStayPressed the second click gives nothing and the
  // button remains pressed. Without kButtonToggle the other two flags have no effect, and each
  // click gives 3 and 4.
  const Case cases[] = {
      {"on release", kButtonToggle, {3}, {4}, 1, 0, {kDown, kHover}},
      {"on press", kButtonToggle | kButtonToggleOnPress, {3}, {4}, 1, 0, {kDown, kHover}},
      {"stays pressed", kButtonToggle | kButtonStayPressed, {3}, {}, 1, 1, {kDown, kHover}},
      {"not a toggle without bit 1", kButtonToggleOnPress | kButtonStayPressed, {3, 4}, {3, 4}, 0, 0,
       {kDown, kHover}},
  };
  for (const Case& c : cases) {
    int id = Make(0, 20, c.flags);
    // Over it first: the enter code is not part of the clicks.
    EXPECT_EQ(Polls({{125, 115}}, {0}), std::vector<int>{1});
    std::vector<int> first;
    std::vector<uint16_t> pictures;
    // The click is played by hand, not through Click, so that the picture can be sampled between
    // press and release.
    for (uint8_t buttons : {1, 0}) {
      int code = Poll(125, 115, buttons);
      if (code != -1) {
        first.push_back(code);
      }
      pictures.push_back(Shown(25, 15));
    }
    EXPECT_EQ(first, c.firstClick) << c.what;
    EXPECT_EQ(pictures, c.firstPictures) << c.what;
    EXPECT_EQ(ButtonIsPressed(id), c.pressedAfterFirst) << c.what;
    EXPECT_EQ(Click(125, 115), c.secondClick) << c.what;
    EXPECT_EQ(ButtonIsPressed(id), c.pressedAfterSecond) << c.what;
    EXPECT_EQ(Polls({{180, 115}}, {0}), std::vector<int>{2});
    // With the mouse away the hover picture no longer hides the state, so the resting picture can
    // be checked.
    EXPECT_EQ(Shown(25, 15), c.pressedAfterSecond != 0 ? kDown : kUp)
        << c.what << ": a pressed toggle rests as down";
    ButtonDelete(id);
  }
}

TEST_F(ButtonTest, RadioGroup_PressingOneReleasesTheOther) {
  int a = Make(0, 20, kButtonToggle);
  int b = Make(1, 40, kButtonToggle);
  const int ids[] = {a, b};
  ASSERT_EQ(ButtonCreateRadioGroup(2, ids), 0);
  // Only the release goes to a callback. The other codes of a stay queued, which is why its exit
  // code 2 shows up in the polls below while its release code 4 shows up only in calls.
  ButtonSetCallbacks(a, nullptr, nullptr, nullptr, Record);
  EXPECT_EQ(Polls({{125, 115}, {125, 115}, {125, 115}}, {0, 1, 0}), (std::vector<int>{1, 3}));
  EXPECT_EQ(ButtonIsPressed(a), 1);
  // The four polls leave a (2), enter b (11), press it (13) and let go. The release brings no
  // code, as b is a toggle that has just been set.
  EXPECT_EQ(Polls({{145, 115}, {145, 115}, {145, 115}, {145, 115}}, {0, 0, 1, 0}),
            (std::vector<int>{2, 11, 13}));
  EXPECT_EQ(ButtonIsPressed(a), 0);
  EXPECT_EQ(ButtonIsPressed(b), 1);
  EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{a, 4}})) << "the release callback with its code";
  EXPECT_EQ(Shown(25, 15), kUp) << "the released member is drawn up";
  // b is pressed, yet with the mouse still over it the hover picture is shown.
  EXPECT_EQ(Shown(45, 15), kHover);
}

TEST_F(ButtonTest, Group_RefusesAPressBeyondItsLimitAndTellsItsFullCallback) {
  int a = Make(0, 20, kButtonToggle);
  int b = Make(1, 40, kButtonToggle);
  int c = Make(2, 60, kButtonToggle);
  const int ids[] = {a, b, c};
  // The limit of two lets a and b be pressed together; the third press is the one refused.
  ASSERT_EQ(ButtonCreateGroup(3, ids, 2, RecordFull), 0);
  Click(125, 115);
  Click(145, 115);
  EXPECT_EQ(Click(165, 115), (std::vector<int>{2 + 10, 21})) << "exit of b, enter of c; no press";
  EXPECT_EQ(fullIds, std::vector<int>{c});
  EXPECT_EQ(ButtonIsPressed(c), 0);
  EXPECT_EQ(Shown(65, 15), kHover);
  // A click on the pressed a releases it, so the group drops from two pressed members to one and
  // can take c.
  Click(125, 115);
  EXPECT_EQ(ButtonIsPressed(a), 0);
  EXPECT_EQ(Click(165, 115), (std::vector<int>{2, 21, 23})) << "a was released: room for c";

  // A pressed member that is deleted no longer counts.
  ButtonDelete(b);
  int d = Make(3, 80, kButtonToggle);
  // The false keeps the release and press codes out of the queue. d is pressed before its group
  // exists, so it fills that group's limit of one from the start.
  EXPECT_EQ(ButtonSetState(d, true, false), 0);
  int e = Make(4, 100, kButtonToggle);
  const int pair[] = {c, e};
  EXPECT_EQ(ButtonCreateGroup(2, pair, 1, RecordFull), -1) << "c is in a group already";
  ButtonDelete(c);
  const int single[] = {e, d};
  // Succeeds only if the refused attempt above left e unlinked.
  ASSERT_EQ(ButtonCreateGroup(2, single, 1, RecordFull), 0);
  ButtonDelete(d);
  // The list still holds c from the refused press, which would spoil the check below.
  fullIds.clear();
  // Had the deleted d still counted, this press would be refused and e would appear in fullIds.
  Click(205, 115);
  EXPECT_EQ(ButtonIsPressed(e), 1);
  EXPECT_EQ(fullIds, std::vector<int>{});
}

TEST_F(ButtonTest, CreateGroup_ChecksEveryMemberBeforeLinkingAny) {
  int a = Make(0, 20, kButtonToggle);
  int b = Make(1, 40, kButtonToggle);
  // The unknown id stands between two good ones, so linking members while checking them would
  // leave a in a group and make the later call with a and b fail.
  const int withUnknown[] = {a, 77, b};
  EXPECT_EQ(ButtonCreateGroup(3, withUnknown, 1, RecordFull), -1);
  const int twice[] = {a, a};
  EXPECT_EQ(ButtonCreateGroup(2, twice, 1, RecordFull), -1);
  std::vector<int> many(65, a);
  EXPECT_EQ(ButtonCreateGroup(65, many.data(), 1, nullptr), -1);
  const int both[] = {a, b};
  EXPECT_EQ(ButtonCreateGroup(2, both, 1, RecordFull), 0) << "no member was left linked";
  // The limit of one shows that the last group works: a takes the only place and the press on b is
  // reported as full.
  Click(125, 115);
  Click(145, 115);
  EXPECT_EQ(ButtonIsPressed(b), 0);
  EXPECT_EQ(fullIds, std::vector<int>{b});

  // 64 groups in use: the 65th is refused.
  ButtonDelete(a);
  ButtonDelete(b);
  int window = WindowCreate(0, 300, 640, 100, 0, 0);
  for (int i = 0; i < kMaxButtonGroups; ++i) {
    // Buttons 8 wide are set 9 apart, so the last of the 64 starts at 567 and still fits in the
    // 640 of the window.
    int id = ButtonCreate(window, i * 9, 0, 8, 8, -1, -1, -1, -1, nullptr, nullptr, nullptr, 0);
    ASSERT_EQ(ButtonCreateGroup(1, &id, 1, nullptr), 0) << i;
  }
  int spare = ButtonCreate(window, 0, 50, 8, 8, -1, -1, -1, -1, nullptr, nullptr, nullptr, 0);
  EXPECT_EQ(ButtonCreateGroup(1, &spare, 1, nullptr), -1);
  // Deleting the window takes its buttons along, and that has to release their groups as well.
  WindowDelete(window);
  EXPECT_EQ(ButtonCreateGroup(1, &spare, 1, nullptr), -1) << "spare went with its window";
  int fresh = Make(5, 20);
  EXPECT_EQ(ButtonCreateGroup(1, &fresh, 1, nullptr), 0) << "the groups are free again";
}

TEST_F(ButtonTest, DisabledButtonsAreInertAndShowTheirDisabledPictures) {
  int id = Make(0, 20);
  ButtonSetDisabledImages(id, dimUp_.data(), dimDown_.data(), dimHover_.data());
  // Puts the mouse over the button first, because only a button being hovered has an exit to
  // report when disabled.
  EXPECT_EQ(Polls({{125, 115}}, {0}), std::vector<int>{1});
  EXPECT_EQ(ButtonDisable(id), 0);
  EXPECT_EQ(GetInput(), 2) << "disabling the hover button queues its exit code";
  EXPECT_EQ(Shown(25, 15), kDimUp);
  EXPECT_EQ(ScreenPixel(129, 119), kDimUp) << "and shows it on the screen";
  EXPECT_EQ(Click(125, 115), std::vector<int>{});
  // Neither leaving nor coming back may give a code, as the exit was already reported at the
  // moment of disabling.
  EXPECT_EQ(Polls({{180, 115}, {125, 115}}, {0, 0}), std::vector<int>{});
  EXPECT_EQ(Shown(25, 15), kDimUp);
  EXPECT_EQ(ButtonEnable(id), 0);
  // The mouse is still over the button, but it comes back in its up picture; hover starts only
  // when the mouse leaves and returns, so the next polls give an enter code and no exit.
  EXPECT_EQ(Shown(25, 15), kUp);
  EXPECT_EQ(Polls({{180, 115}, {125, 115}}, {0, 0}), std::vector<int>{1});
}

TEST_F(ButtonTest, ADisabledButtonWithoutDisabledPicturesShowsItsNormalOnes) {
  int id = Make(0, 20);
  // Only a disabled down picture is given, so the resting and hover pictures have to fall back to
  // the normal ones.
  ButtonSetDisabledImages(id, nullptr, dimDown_.data(), nullptr);
  ASSERT_EQ(ButtonDisable(id), 0);
  EXPECT_EQ(Shown(25, 15), kUp);
  EXPECT_EQ(ScreenPixel(129, 119), kUp);
  EXPECT_EQ(Click(125, 115), std::vector<int>{}) << "still inert";
  // New pictures given while disabled, with the redraw requested, must go through the same
  // fallback.
  ButtonSetImages(id, up_.data(), down_.data(), nullptr, true);
  EXPECT_EQ(Shown(25, 15), kUp);
}

TEST_F(ButtonTest, AModalWindowKeepsTheMouseFromTheWindowsBelow) {
  Make(0, 20);
  // The modal window lies well away from the button, so it is the modal flag that blocks the mouse
  // and not the window covering it.
  int modal = WindowCreate(400, 300, 50, 50, 0, kWindowModal);
  WindowDraw(modal);
  EXPECT_EQ(Click(125, 115), std::vector<int>{});
  EXPECT_EQ(Shown(25, 15), kUp);
  WindowDelete(modal);
  // The device still reports the press made meanwhile, once; then the mouse comes over.
  EXPECT_EQ(Polls({{126, 115}, {126, 115}, {126, 115}}, {0, 0, 0}), std::vector<int>{1});
}

TEST_F(ButtonTest, TheMouseMovingToAnotherWindowExitsTheButtonBelow) {
  Make(0, 20);
  // It starts at screen x = 130, just right of the lower button, which ends at 129, so both
  // buttons can be reached.
  int upper = WindowCreate(130, 100, 50, 50, 0, 0);
  WindowDraw(upper);
  Make(1, 10, 0, upper);  // at (140, 110) on the screen
  // The mouse stays at (145, 115) for a second poll because the exit and the enter take one poll
  // each.
  EXPECT_EQ(Polls({{125, 115}, {145, 115}, {145, 115}}, {0, 0, 0}), (std::vector<int>{1, 2, 11}))
      << "exit below, then enter above";
}

TEST_F(ButtonTest, SetStateAndSetImages) {
  int id = Make(0, 20, kButtonToggle);
  // The last argument asks for the code to be queued, here the press code 3. It is queued only
  // when the state really changes, as the repeated call shows.
  EXPECT_EQ(ButtonSetState(id, true, true), 0);
  EXPECT_EQ(ButtonIsPressed(id), 1);
  EXPECT_EQ(Shown(25, 15), kDown);
  EXPECT_EQ(GetInput(), 3);
  EXPECT_EQ(ButtonSetState(id, true, true), 0);
  EXPECT_EQ(GetInput(), -1) << "already pressed: nothing";
  EXPECT_EQ(ButtonSetState(id, false, false), 0);
  EXPECT_EQ(GetInput(), -1);
  EXPECT_EQ(Shown(25, 15), kUp);
  int plain = Make(1, 40);
  // The call is accepted for a button that is not a toggle, but leaves it unpressed.
  EXPECT_EQ(ButtonSetState(plain, true, true), 0);
  EXPECT_EQ(ButtonIsPressed(plain), 0);

  std::vector<uint16_t> otherUp(kSize * kSize, 0x7777), otherHover(kSize * kSize, 0x7878);
  // The hover picture has to be on show first, so that replacing the pictures can be seen to
  // redraw the current one and not the up picture.
  Poll(145, 115);
  EXPECT_EQ(Shown(45, 15), kHover);
  EXPECT_EQ(ButtonSetImages(plain, otherUp.data(), nullptr, otherHover.data(), true), 0);
  EXPECT_EQ(Shown(45, 15), 0x7878) << "the hover picture is replaced by the new hover picture";
  // A down picture needs an up picture here too, as it does when a button is created.
  EXPECT_EQ(ButtonSetImages(plain, nullptr, otherUp.data(), nullptr, false), -1);
  int text = ButtonCreateText(window_, 100, 50, -1, -1, -1, -1, "Done", 0);
  EXPECT_EQ(ButtonSetImages(text, otherUp.data(), nullptr, nullptr, false), -1)
      << "a text button's pictures are the library's";
}

TEST_F(ButtonTest, TextButton_IsSizedToItsTextAndFramed) {
  int id = ButtonCreateText(window_, 100, 50, -1, -1, 7, 8, "Done", 0);
  // The button is looked up and read through a pointer next, so the test must stop here if
  // creation failed.
  ASSERT_GT(id, 0);
  const ButtonRecord* button = ButtonFind(id);
  // Four letters plus 8 pixels on the left and right, and 3 above and below the line. The
  // rectangle's right and bottom are inclusive, hence the - 1.
  const int width = 4 * testing_support::kTestFontAdvance + 16;
  const int height = testing_support::kTestFontHeight + 6;
  EXPECT_EQ(button->rect, (Rect{100, 50, 100 + width - 1, 50 + height - 1}));
  EXPECT_EQ(Shown(100, 50), ColorFromRGB555(0)) << "black outline";
  EXPECT_EQ(Shown(108, 53), WindowDefaultColour(3)) << "the text at (8, 3)";
  // The enter and exit codes were given as -1, so nothing is queued for them although the mouse
  // does come over the button.
  EXPECT_EQ(Click(210, 155), (std::vector<int>{7, 8}));
  EXPECT_EQ(Shown(108, 53), WindowDefaultColour(3)) << "up again";
}

TEST_F(ButtonTest, ADragHandleMovesItsWindow) {
  Make(0, 20, kButtonDragHandle);
  EXPECT_EQ(Polls({{125, 115}}, {0}), std::vector<int>{1});
  // The drag follows the mouse inside the press's poll; the script moves it there (its first
  // step is the press's own poll, the second the drag's first look at the mouse).
  testing_support::StartInputScript(
      {{-1, 125, 115, 1}, {-1, 125, 115, 1}, {-1, 145, 135, 1}, {-1, 145, 135, 0}});
  // This single poll does not return until the script lets go of the button, so the script has to
  // be in place before it.
  Poll(125, 115, 1);
  testing_support::StopInputScript();
  Rect rect;
  WindowGetRect(window_, &rect);
  // The mouse went from (125, 115) to (145, 135), and the window's corner follows by the same 20
  // pixels each way, from 100 to 120.
  EXPECT_EQ(rect.left, 120);
  EXPECT_EQ(rect.top, 120);
  EXPECT_EQ(Shown(25, 15), kUp) << "the handle is drawn up after the drag";
}

}  // namespace
}  // namespace platform
