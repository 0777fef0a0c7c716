// The message box: how a text is broken into the box's lines and how large the box grows, the
// half-brightness box drawn over the map, clearing it, and what ShowMessage and
// AddMessageLogEntry put into the current team's log.
#include "screen/messages/message_box.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text.h"
#include "screen/map/dirty_rect_list.h"
#include "screen/map/map_view.h"
#include "screen/message_logs.h"
#include "screen/messages/show_message.h"
#include "screen/screen_color.h"
#include "tests/screen/frame/frame_fixture.h"
#include "world/unit.h"

namespace screen {
namespace {

class MessageBoxTest : public test_support::FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    Show(0, world::kPlayModeTurns);
  }
  void TearDown() override {
    // The logs outlive the fixture, so entries left here would be counted by the next test.
    ClearMessageLogs();
    FrameTest::TearDown();
  }
  static int TextWidth(const std::string& text) {
    // Widths are measured in the font currently set, so the message font must be chosen first.
    platform::TextSetFont(kMessageFont);
    return platform::TextGetStringWidth(text.c_str());
  }
  static int Available() {
    // The 20 pixels are the box's margins, 10 on either side of the text.
    const WindowRect* area = GetLayoutRect(kMessageAreaElement);
    return area->right - area->left - 20;
  }
};

TEST_F(MessageBoxTest, BoxGrowsTenPixelsALineAndAsWideAsItsWidestLine) {
  struct Case {
    const char* text;
    std::vector<std::string> lines;
  };
  // An empty line counts like any other, also the one after a final newline: "first line\n\nthird"
  // has three lines and a height of 50.
  const Case cases[] = {
      {"Unit repaired.", {"Unit repaired."}},
      {"a\nb\nc", {"a", "b", "c"}},
      {"first line\n\nthird", {"first line", "", "third"}},
      {"ends in a newline\n", {"ends in a newline", ""}},
  };
  const WindowRect* area = GetLayoutRect(kMessageAreaElement);
  for (const Case& c : cases) {
    ShowMessage(c.text, false, false, false);
    ASSERT_TRUE(MessageBoxShown()) << c.text;
    EXPECT_EQ(MessageBoxLines(), c.lines) << c.text;
    // The expected width follows the widest line and not the last or the longest in characters, as
    // the font need not give all letters the same width.
    int widest = 0;
    for (const std::string& line : c.lines) {
      widest = std::max(widest, TextWidth(line));
    }
    const WindowRect* box = GetLayoutRect(kInfoAreaElement);
    EXPECT_EQ(box->left, area->left) << c.text;
    EXPECT_EQ(box->top, area->top) << c.text;
    EXPECT_EQ(box->right - box->left, widest + 20) << c.text;
    EXPECT_EQ(box->bottom - box->top, 20 + 10 * static_cast<int>(c.lines.size())) << c.text;
    // The box must lie in the same pixel buffer as the message area, or it would be drawn
    // somewhere else.
    EXPECT_EQ(box->pixels, area->pixels) << c.text;
  }
  // The last case has two lines, one of them empty: 20 + 2 * 10 = 40, stated apart from the
  // formula used in the loop.
  EXPECT_EQ(GetLayoutRect(kInfoAreaElement)->bottom - GetLayoutRect(kInfoAreaElement)->top, 40);
}

TEST_F(MessageBoxTest, LongLinesBreakAtTheirLastSpaceAndLongWordsAtTheWidth) {
  std::string words;
  for (int i = 0; i < 40; ++i) {
    // Every word is followed by a space, the last one too. That final space is kept, since the
    // joined lines must equal the whole text.
    words += "word" + std::to_string(i) + " ";
  }
  ShowMessage(words.c_str(), false, false, false);
  // A copy, because the second ShowMessage below replaces the box's lines.
  const std::vector<std::string> lines = MessageBoxLines();
  ASSERT_GT(lines.size(), 2u);
  std::string joined;
  for (size_t i = 0; i < lines.size(); ++i) {
    EXPECT_LE(TextWidth(lines[i]), Available()) << lines[i];
    EXPECT_NE(lines[i].front(), ' ') << "the space ends the line before it";
    if (i + 1 < lines.size()) {
      // The first word of the following line. Where that line has no space, find gives npos and
      // substr takes all of it.
      const std::string next = lines[i + 1].substr(0, lines[i + 1].find(' '));
      // Breaking must be greedy: had the next word and its space fitted here, the line was ended
      // too early.
      EXPECT_GT(TextWidth(lines[i] + " " + next), Available())
          << "the next word would not have fitted";
    }
    // A break consumes the one space it falls on, so it is put back between lines but not after
    // the last.
    joined += lines[i] + (i + 1 < lines.size() ? " " : "");
  }
  EXPECT_EQ(joined, words);

  // With no space to break at, the word is split at the width and no character is lost, so the
  // pieces join with nothing between them.
  const std::string word(200, 'W');
  ShowMessage(word.c_str(), false, false, false);
  const std::vector<std::string>& pieces = MessageBoxLines();
  ASSERT_GT(pieces.size(), 1u);
  std::string unbroken;
  for (size_t i = 0; i < pieces.size(); ++i) {
    EXPECT_LE(TextWidth(pieces[i]), Available());
    if (i + 1 < pieces.size()) {
      EXPECT_GT(TextWidth(pieces[i] + "W"), Available()) << "each piece but the last is full";
    }
    unbroken += pieces[i];
  }
  EXPECT_EQ(unbroken, word);
}

TEST_F(MessageBoxTest, AMessageIsCutAtEightHundredCharacters) {
  std::string text;
  for (int i = 0; i < 900; ++i) {
    // Nine letters, then a newline. The lines are too short to be wrapped, which leaves the
    // newlines as the only breaks.
    text += i % 10 == 9 ? '\n' : static_cast<char>('a' + i % 10);
  }
  ShowMessage(text.c_str(), false, false, false);
  std::string shown;
  for (const std::string& line : MessageBoxLines()) {
    shown += line + "\n";
  }
  // The loop adds a newline after the last line as well, one more than the text had. With a limit
  // of 800 the cut falls just after a newline (799 % 10 == 9), so the box ends in an empty line.
  shown.pop_back();
  EXPECT_EQ(shown, text.substr(0, kMessageBoxTextLimit));
}

TEST_F(MessageBoxTest, TheBoxDarkensWhatLiesUnderItAndWritesInWhite) {
  ShowMessage("Power plants need\nmore material.", false, false, false);
  const WindowRect box = *GetLayoutRect(kInfoAreaElement);
  uint16_t* screen = platform::WindowGetBuffer(window);
  // Something with light in every channel under and around the box.
  for (int i = 0; i < 640 * 480; ++i) {
    // The product wraps at 32 bits and the shift leaves its top 12 bits, 0 to 4095. The pixels
    // therefore run from 0x8410 to 0x940F, and halved they reach 0x4A07 at most, far from a white
    // with all its channel bits set.
    screen[i] = static_cast<uint16_t>(0x8410 + (i * 2654435761u >> 20) % 0x7BEF);
  }
  // Drawing changes the buffer in place, so the old pixels must be saved to work out what each
  // should become.
  const std::vector<uint16_t> before(screen, screen + 640 * 480);
  DrawMessageBox();
  // Shifting a pixel right pushes the low bit of one channel into the top of the next, and the
  // mask removes it. In 5-6-5 with the mask 0x7BEF, 0x8430 becomes 0x4218 and then 0x4208.
  const uint16_t half = CurrentHiColorFormat().halfMask;
  const uint16_t white = ScreenColours().white;
  int text = 0;
  // The loops go two pixels beyond the box on each side, to catch drawing that spills over its
  // edges.
  for (int y = box.top - 2; y < box.bottom + 2; ++y) {
    for (int x = box.left - 2; x < box.right + 2; ++x) {
      const uint16_t old = before[y * 640 + x];
      const uint16_t now = screen[y * 640 + x];
      if (x < box.left || x >= box.right || y < box.top || y >= box.bottom) {
        ASSERT_EQ(now, old) << "outside at " << x << ", " << y;
      } else if (now == white) {
        ++text;
        ASSERT_TRUE(x >= box.left + 10 && y >= box.top + 10) << "text from (10, 10) on";
      } else {
        ASSERT_EQ(now, (old >> 1) & half) << x << ", " << y;
      }
    }
  }
  // Without this a box with no text at all would pass, as each of its pixels would simply be a
  // darkened one.
  EXPECT_GT(text, 50);
}

TEST_F(MessageBoxTest, ClearingEmptiesTheInformationArea) {
  ShowMessage("Unit repaired.", false, false, false);
  ClearMessageArea();
  EXPECT_FALSE(MessageBoxShown());
  EXPECT_TRUE(IsEmptyLayoutRect(*GetLayoutRect(kInfoAreaElement)));
  Rect area;
  EXPECT_FALSE(GetMessageBoxMapRect(&area));
  // A new layout clears the box too.
  ShowMessage("Unit repaired.", false, false, false);
  // SetLayout has to drop the box by itself; ClearMessageArea is not called a second time here.
  TheGameScreen().SetLayout(3);
  EXPECT_FALSE(MessageBoxShown());
}

TEST_F(MessageBoxTest, TheMapUnderTheBoxIsMarkedForRedrawingWhenItComesAndGoes) {
  MapView& view = MainMapView();
  // The main view is shared state, so its old value is put back at the end of the test.
  const MapView kept = view;
  SetMapViewScale(view, 16, 0);  // 4 world pixels a screen pixel
  view.originX = 3000;
  view.originY = 2000;
  // Wide enough for the box: even a full 640-pixel screen at 4 units a pixel only spans 3000 to
  // 5560 across and, with 480 rows, 2000 to 3920 down.
  view.worldRect = {0, 0, 8191, 8191};
  // Emptied first, so that the list afterwards holds just what ShowMessage adds.
  MainDirtyRects().clear();
  ShowMessage("Unit repaired.", false, false, false);
  const WindowRect* box = GetLayoutRect(kInfoAreaElement);
  const WindowRect* map = GetLayoutRect(kMapViewElement);
  Rect area;
  ASSERT_TRUE(GetMessageBoxMapRect(&area));
  // A screen position becomes a world one by taking off the map's edge and the view's offset,
  // scaling by 4 and adding the origin. With no offset, a box 30 pixels into the map starts at
  // 3000 + 120 = 3120.
  EXPECT_EQ(area.left, 3000 + (box->left - map->left - view.offsetX) * 4);
  EXPECT_EQ(area.top, 2000 + (box->top - map->top - view.offsetY) * 4);
  EXPECT_EQ(area.right, 3000 + (box->right - map->left - view.offsetX) * 4);
  EXPECT_EQ(area.bottom, 2000 + (box->bottom - map->top - view.offsetY) * 4);
  EXPECT_EQ(MainDirtyRects(), std::vector<Rect>{area});
  MainDirtyRects().clear();
  // Clearing empties the box's rectangle, so the area to redraw must be worked out from it before
  // that happens.
  ClearMessageArea();
  EXPECT_EQ(MainDirtyRects(), std::vector<Rect>{area}) << "where it was";
  MainDirtyRects().clear();
  view = kept;
}

TEST_F(MessageBoxTest, WhatGoesIntoTheCurrentTeamsLog) {
  world::GameFlow().CurrentTeam = 3;
  // The last argument asks for a log entry, yet an empty text is refused before either the log or
  // the box is touched.
  ShowMessage("", false, false, true);
  AddMessageLogEntry("", nullptr, 7);
  EXPECT_TRUE(MessageLogs()[3].empty()) << "an empty text logs nothing";
  EXPECT_FALSE(MessageBoxShown()) << "and shows nothing";

  ShowMessage("Game saved.", false, false, true);
  ShowMessage("Not logged.", false, false, false);
  core::SmartPointer unit = new world::UNITINFO;
  // The square packs two numbers, 4 in the low 16 bits and 9 above them, giving 0x00090004. An
  // entry with a unit and a square like this is marked as having a link.
  AddMessageLogEntry("Tank under attack.", static_cast<world::UNITINFO*>(unit.Get()), 4 | 9u << 16);
  AddMessageLogText("hello", kChatLineIcon);
  // The saved game, the alert and the chat line; "Not logged." went to the box alone.
  ASSERT_EQ(MessageLogs()[3].size(), 3u);
  const MessageLogEntry& message = MessageLogs()[3][0];
  EXPECT_EQ(message.text, "Game saved.");
  EXPECT_EQ(message.icon, kScreenMessageIcon);
  EXPECT_EQ(message.unit.Get(), nullptr);
  EXPECT_EQ(message.square, 0u);
  EXPECT_EQ(message.hasLink, 0);
  const MessageLogEntry& alert = MessageLogs()[3][1];
  EXPECT_EQ(alert.icon, -1);
  EXPECT_EQ(alert.unit.Get(), unit.Get());
  EXPECT_EQ(alert.square, 4 | 9u << 16);
  EXPECT_EQ(alert.hasLink, 1);
  EXPECT_EQ(MessageLogs()[3][2].icon, kChatLineIcon);
  EXPECT_EQ(MessageLogs()[3][2].hasLink, 0);
  // AddMessageLogEntry also shows its text, replacing "Not logged.", while AddMessageLogText
  // writes to the log and leaves the box alone.
  EXPECT_EQ(MessageBoxLines(), std::vector<std::string>{"Tank under attack."})
      << "the chat line shows nothing";
  EXPECT_TRUE(MessageLogs()[0].empty());
}

TEST_F(MessageBoxTest, ALogKeepsItsLastFiftyOnAppend) {
  world::GameFlow().CurrentTeam = 1;
  // A loaded log may hold more; the next entry trims it.
  for (int i = 0; i < 60; ++i) {
    // Pushed straight into the log, past the trimming that AddMessageLogText does, as a loaded
    // game might.
    MessageLogs()[1].push_back({kScreenMessageIcon, "loaded " + std::to_string(i), nullptr, 0, 0});
  }
  AddMessageLogText("new", kChatLineIcon);
  ASSERT_EQ(MessageLogs()[1].size(), static_cast<size_t>(kMessageLogLimit));
  // The new entry makes 61, so the oldest 11, "loaded 0" to "loaded 10", are dropped in one go. 49
  // loaded entries and the new one remain.
  EXPECT_EQ(MessageLogs()[1].front().text, "loaded 11");
  EXPECT_EQ(MessageLogs()[1].back().text, "new");
  MessageLogs()[1].clear();
  for (int i = 0; i < kMessageLogLimit; ++i) {
    AddMessageLogText(std::to_string(i).c_str(), kChatLineIcon);
  }
  EXPECT_EQ(MessageLogs()[1].front().text, "0") << "fifty fit";
  // The fifty-first entry pushes out exactly one, "0", which leaves "1" in front.
  AddMessageLogText("50", kChatLineIcon);
  EXPECT_EQ(MessageLogs()[1].size(), static_cast<size_t>(kMessageLogLimit));
  EXPECT_EQ(MessageLogs()[1].front().text, "1");
  // No team's log while the neutral team's screen would be shown.
  world::GameFlow().CurrentTeam = 6;
  // Team 6 has no log to write to, so the text is dropped and team 1's log still ends in "50".
  AddMessageLogText("nowhere", kChatLineIcon);
  EXPECT_EQ(MessageLogs()[1].back().text, "50");
}

}  // namespace
}  // namespace screen
