// The modal boxes: the DialogMenu's pages and buttons, the questions answered from the input
// queue, and the system's box standing in for both before the game window exists.
#include "screen/messages/dialog_menu.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "os/headless_backend.h"
#include "os/ticks.h"
#include "platform/input.h"
#include "platform/mouse_cursor.h"
#include "platform/program_entry.h"
#include "platform/window_manager.h"
#include "screen/messages/dialog_frame.h"
#include "screen/messages/ok_cancel_menu.h"
#include "screen/messages/show_message.h"
#include "screen/mouse_queue.h"
#include "sound/sound_manager.h"
#include "tests/screen/frame/frame_fixture.h"

namespace screen {
namespace {

constexpr int kPageUp = 329;
constexpr int kPageDown = 337;

std::string Lines(int count) {
  std::string text;
  for (int i = 1; i <= count; ++i) {
    text += "Line " + std::to_string(i) + (i < count ? "\n" : "");
  }
  return text;
}

// The frame is shown in turn play before each test, the ids of requested sounds are collected in
// sounds, and time is virtual.
class DialogsTest : public test_support::FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    Show(0, world::kPlayModeTurns);
    // The observer captures this, so TearDown has to take it out before the fixture is destroyed.
    sound::GlobalSoundManager().SetRequestObserver(
        [this](const sound::SoundRequest& r) { sounds.push_back(r.soundId); });
  }
  void TearDown() override {
    sound::GlobalSoundManager().SetRequestObserver(nullptr);
    // Runs after the observer is gone, so nothing this update handles is added to sounds.
    sound::GlobalSoundManager().Update();
    FrameTest::TearDown();
  }

  std::vector<int> sounds;
  // Ticks come from this clock, starting at 1000, so elapsed time can be compared exactly instead
  // of within a tolerance.
  os::ScopedVirtualClock clock{1000};
};

// With a page of 20 lines, say, the first line goes 0, 20, 30 (50 - 20, not 40), stays at 30, then
// goes back to 10 and 0. Both ends clamp the step; nothing wraps round.
TEST_F(DialogsTest, ALongTextPagesALineAtATimeAndStopsAtItsLastPage) {
  DialogMenu dialog(Lines(50).c_str(), false);
  const int page = dialog.linesPerPage();
  ASSERT_EQ(dialog.lineCount(), 50);
  // With a page of 25 lines or more the first page down would already reach the last page, and the
  // steps below could not be told apart.
  ASSERT_GT(50, 2 * page) << "three pages";
  ASSERT_NE(dialog.upButton(), nullptr);
  ASSERT_NE(dialog.downButton(), nullptr);

  const uint32_t start = os::TickMs();
  dialog.HandleCode(kPageDown);
  EXPECT_EQ(dialog.firstLine(), page);
  // HandleCode returns only when the scroll is over: a 20-line page takes 200 ms of the virtual
  // clock.
  EXPECT_EQ(os::TickMs() - start, static_cast<uint32_t>(page) * 10) << "a line every 10 ms";
  dialog.HandleCode(1001);  // the down button
  EXPECT_EQ(dialog.firstLine(), 50 - page) << "the last page is a full one";
  dialog.HandleCode(kPageDown);
  EXPECT_EQ(dialog.firstLine(), 50 - page) << "nothing below the last page";
  dialog.HandleCode(kPageUp);
  EXPECT_EQ(dialog.firstLine(), 50 - 2 * page);
  // A full step up from 50 - 2 * page would pass the top (10 - 20 = -10 for a page of 20), so it
  // is cut at 0.
  dialog.HandleCode(1000);  // the up button
  EXPECT_EQ(dialog.firstLine(), 0) << "held at the first line";
  dialog.HandleCode(kPageUp);
  EXPECT_EQ(dialog.firstLine(), 0);
  EXPECT_FALSE(dialog.closed());
  dialog.HandleCode(27);
  EXPECT_TRUE(dialog.closed());
}

TEST_F(DialogsTest, AShortTextHasOnlyItsOkButtonAndEnterClosesIt) {
  const int windows = platform::WindowCount();
  {
    // The inner block ends the dialog's life before the last check, which therefore also covers
    // the removal of its window by the destructor.
    DialogMenu dialog("Wrong save version - Can't load.", true);
    EXPECT_EQ(dialog.lineCount(), 1);
    EXPECT_EQ(dialog.upButton(), nullptr);
    EXPECT_EQ(dialog.downButton(), nullptr);
    dialog.HandleCode(kPageDown);
    dialog.HandleCode(kPageUp);
    EXPECT_EQ(dialog.firstLine(), 0) << "a single page does not move";
    ASSERT_NE(dialog.window(), nullptr);
    EXPECT_EQ(platform::WindowCount(), windows + 1);
    // Centred on the map view in the game.
    const WindowRect* map = GetLayoutRect(kMapViewElement);
    // Half of the spare width is added to the map's left edge: a box 100 wide on a map from 200 to
    // 600 starts at (400 - 100) / 2 + 200 = 350.
    EXPECT_EQ(dialog.window()->x(),
              (map->right - map->left - dialog.window()->width()) / 2 + map->left);
    // Press sounds: the OK button's once for a press repeated without a key between.
    dialog.HandleCode(0x700D);
    // This repeat is silent. The 'a' below breaks the run, so the third press sounds again, which
    // makes two 3164 entries for three presses.
    dialog.HandleCode(0x700D);
    dialog.HandleCode('a');
    dialog.HandleCode(0x700D);
    // The key is queued before Run, which takes its input from the queue and returns once the box
    // is closed. It adds no third sound.
    platform::InputAddKey(13);
    dialog.Run();
    EXPECT_TRUE(dialog.closed());
  }
  sound::GlobalSoundManager().Update();
  EXPECT_EQ(sounds, (std::vector<int>{3164, 3164}));
  EXPECT_EQ(platform::WindowCount(), windows) << "the box is gone";
}

TEST_F(DialogsTest, InTheMenusTheBoxIsCentredOnTheWholeScreen) {
  // Set before the dialog is built, because the position is worked out from the game state at that
  // moment.
  world::GameFlow().GameState = world::kGameStateMenus;
  DialogMenu dialog("Paused", false);
  ASSERT_NE(dialog.window(), nullptr);
  EXPECT_EQ(dialog.window()->x(), (640 - dialog.window()->width()) / 2);
  EXPECT_EQ(dialog.window()->y(), (480 - dialog.window()->height()) / 2);
}

TEST_F(DialogsTest, QuestionsAreAnsweredFromTheInputQueue) {
  struct Case {
    int key;
    bool okCancel;
    bool answer;
  };
  // 13 accepts and 27 refuses, whichever pair of buttons the box shows.
  const Case cases[] = {{13, true, true}, {27, true, false}, {13, false, true}, {27, false, false}};
  const int windows = platform::WindowCount();
  for (const Case& c : cases) {
    // The answer has to be waiting already, since the question does not return until it has one.
    platform::InputAddKey(c.key);
    const bool answer =
        c.okCancel ? AskOkCancel("OK to exit game?") : AskYesNo("Red has requested a draw?");
    EXPECT_EQ(answer, c.answer) << c.key << (c.okCancel ? " OK/Cancel" : " Yes/No");
    EXPECT_EQ(platform::WindowCount(), windows);
  }
  EXPECT_TRUE(backend().messages().empty()) << "the game's own boxes";
}

TEST_F(DialogsTest, AModalMessageEmptiesTheMouseQueueWhenClosed) {
  // A click seen by the background thread's sampling: its press, then its release.
  platform::MouseShow();
  // Two passes, left button down and then up, leave a press and a release in the queue. The zero
  // is written as uint8_t{0} because the elements of a braced list in a range-for must share one
  // type.
  for (uint8_t buttons : {os::kMouseLeft, uint8_t{0}}) {
    backend().InjectMouse(0, 0, buttons);
    platform::MouseUpdate();
    PollMouseButtons();
  }
  MouseEvent event{};
  // Takes out the press alone; the release stays behind for the modal message to discard.
  ASSERT_TRUE(PopMouseEvent(event));
  EXPECT_EQ(event.kind, kMouseLeftPress);
  platform::InputAddKey(13);
  ShowMessage("Select starting location.", true, true, false);
  EXPECT_FALSE(PopMouseEvent(event)) << "the release is gone";
  EXPECT_TRUE(backend().messages().empty());
}

// Built on the plain gtest fixture and not on FrameTest, so no game window exists and the
// questions go to the backend's message box.
class SystemBoxTest : public ::testing::Test {
 protected:
  SystemBoxTest() {
    auto headless = std::make_unique<os::HeadlessBackend>();
    // The pointer is taken before the move, which hands ownership to the os layer. It stays valid
    // until the destructor replaces the backend.
    backend = headless.get();
    os::SetBackend(std::move(headless));
  }
  ~SystemBoxTest() override { os::SetBackend(nullptr); }
  os::HeadlessBackend* backend;
};

TEST_F(SystemBoxTest, BeforeTheGameWindowTheSystemsBoxAsksAndTells) {
  backend->SetMessageAnswer(os::MessageAnswer::Cancel);
  EXPECT_FALSE(AskOkCancel("Low on disk space. Continue?"));
  backend->SetMessageAnswer(os::MessageAnswer::Ok);
  EXPECT_TRUE(AskOkCancel("Low on disk space. Continue?", false));
  backend->SetMessageAnswer(os::MessageAnswer::No);
  EXPECT_FALSE(AskYesNo("Accept?"));
  // Of the three messages from here on, this one alone reaches the system: an empty text and a
  // message that is not modal show no box. With the three questions that makes four.
  ShowMessage("Out of memory.", true, false, false);
  ShowMessage("", true, false, false);
  ShowMessage("Not modal: no box.", false, false, false);
  const std::vector<os::HeadlessBackend::ShownMessage>& shown = backend->messages();
  ASSERT_EQ(shown.size(), 4u);
  EXPECT_EQ(shown[0].icon, os::MessageIcon::Warning);
  EXPECT_EQ(shown[0].buttons, os::MessageButtons::OkCancel);
  EXPECT_EQ(shown[2].buttons, os::MessageButtons::YesNo);
  EXPECT_EQ(shown[3].text, "Out of memory.");
  EXPECT_EQ(shown[3].icon, os::MessageIcon::Error);
  EXPECT_EQ(shown[3].caption, "");
  EXPECT_EQ(shown[3].buttons, os::MessageButtons::Ok);
  EXPECT_EQ(platform::ShowSystemCursor, 0) << "the system arrow only while a box is open";
}

}  // namespace
}  // namespace screen
