// Scrollbars: the fill drawn for the value, the value taken from a click on the track, the up and
// down codes, the limits of a LimitedScrollbar and the change events told to the owner.
#include "screen/scrollbar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/button.h"
#include "platform/mouse_cursor.h"
#include "platform/text.h"
#include "platform/window_manager.h"
#include "sound/sound_manager.h"
#include "tests/screen/widget_fixture.h"

namespace screen {
namespace {

// Builds scrollbars on a small Owner window and checks them from three sides: the pixels in the
// window's buffer, the value after HandleKey, and the change events that Owner collects. A bar is
// constructed, registered, given its maximum and then its value; DrawValue or a handled code then
// does the visible work. Clicks are made in two steps, ClickAt placing the mouse and
// HandleKey(kTrack) reading its position. The knob picture has a different colour in each column,
// so a pixel tells which part of the knob was drawn there.
constexpr int kBackground = 3301;
constexpr int kKnob = 1544;
// Below the knob's indexes, which start at 10, so the background cannot be mistaken for a knob
// column.
constexpr uint8_t kBackgroundIndex = 9;
constexpr int kUp = 1;
constexpr int kDown = 2;
constexpr int kTrack = 3;
// The owner is 200 x 100, so it opens at (220, 190).
constexpr int kOwnerX = 220;
// The owner is centred on the 640 x 480 screen: (640 - 200) / 2 = 220 and (480 - 100) / 2 = 190.
constexpr int kOwnerY = 190;
// Right and bottom are exclusive here, 120 - 20 = 100 columns, while the button records checked
// further down hold inclusive edges.
constexpr screen::Rect kHorizontal{20, 40, 120, 60};  // 100 x 20
constexpr screen::Rect kVertical{20, 10, 40, 90};     // 20 x 80

class Owner : public Window {
 public:
  Owner() : Window(kBackground) {}
  // The type is compared before the cast, which is itself unchecked. Other events get false and
  // are not recorded.
  bool EventHandler(Event* event) override {
    if (*event->GetType() != EventScrollbarChange::typeId) {
      return false;
    }
    auto* change = static_cast<EventScrollbarChange*>(event);
    changes.push_back({change->scrollbar, change->previousValue});
    return true;
  }
  struct Change {
    Scrollbar* scrollbar;
    int16_t previous;
  };
  std::vector<Change> changes;
};

class ScrollbarTest : public test_support::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    tools::ResourceFileWriter file;
    file.Add("DIALGPIC", core::kResourceKindPalettePicture, test_support::PlainBackground(200, 100, kBackgroundIndex));
    file.Add("LOADBAR", core::kResourceKindPicture, test_support::ColumnKnob(100, 10));
    OpenResources(std::move(file));
    ReopenOwner();
  }
  // A fresh owner window with nothing drawn over its background. The owner is sized by its
  // picture, so it is made once the file is open.
  void ReopenOwner() {
    // The old window goes before the new one is made. Any bar built on it must be gone by then,
    // since bars are handed the raw owner pointer.
    owner_.reset();
    owner_ = std::make_unique<Owner>();
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_TRUE(owner_->Open(false));
  }
  void TearDown() override {
    owner_.reset();
    WidgetTest::TearDown();
  }

  // Takes coordinates inside the owner and reads the window's own buffer, 200 pixels to a row, not
  // the screen.
  uint16_t Pixel(int x, int y) const { return platform::WindowGetBuffer(owner_->id())[y * 200 + x]; }
  static void ClickAt(int x, int y) { platform::MouseSetPosition(kOwnerX + x, kOwnerY + y); }

  std::unique_ptr<Owner> owner_;
};

TEST_F(ScrollbarTest, HorizontalFillShowsTheKnobsRightEndForTheValue) {
  // The fill is 100 x value / maximum with the fraction dropped: 3 of 10 gives 30, and 1 of 3
  // gives 33. A maximum of 0 gives no fill, whatever the value.
  struct Case {
    int16_t maximum;
    int16_t value;
    int fill;
  };
  // A value past the maximum fills the track and no more.
  const Case cases[] = {{10, 0, 0}, {10, 3, 30}, {10, 10, 100}, {0, 5, 0}, {10, 15, 100}, {3, 1, 33}};
  const uint16_t background = PixelOf(kBackgroundIndex);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value << " of " << c.maximum);
    // A fresh background for each case, or the longer fill of an earlier one could hide a missing
    // pixel.
    ReopenOwner();
    Scrollbar bar(owner_.get(), kHorizontal, {}, kKnob, kUp, kDown, kTrack, 0, false);
    bar.Register();
    bar.SetMax(c.maximum);
    bar.SetValue(c.value);
    bar.DrawValue();
    // The 10 rows high knob is centred in the 20 rows of the track: rows 45 to 54.
    for (int x = 0; x < 110; ++x) {
      // The knob slides in from the left: for a fill of 30, track column 0 shows knob column 70
      // and column 29 shows the last, 99. The loop runs ten columns past the track to catch a fill
      // that is too long.
      const bool filled = x < c.fill;
      ASSERT_EQ(Pixel(20 + x, 49), filled ? PixelOf(static_cast<uint8_t>(10 + 100 - c.fill + x)) : background) << x;
      // This happens only with a full track, where knob column 0 is reached, and only in the
      // knob's top row, so rows 49 and 54 need no exception.
      const bool keyPixel = 100 - c.fill + x == 0;  // the knob's first pixel is left out
      ASSERT_EQ(Pixel(20 + x, 45) != background, filled && !keyPixel) << x;
      ASSERT_EQ(Pixel(20 + x, 54) != background, filled) << x;
      ASSERT_EQ(Pixel(20 + x, 44), background) << x;
      ASSERT_EQ(Pixel(20 + x, 55), background) << x;
    }
    EXPECT_EQ(ScreenPixel(kOwnerX + 20, kOwnerY + 49), Pixel(20, 49)) << "the track is put on the screen";
  }
}

TEST_F(ScrollbarTest, VerticalFillRisesFromTheTrackBottomCentredAcrossIt) {
  Scrollbar bar(owner_.get(), kVertical, {}, kKnob, kUp, kDown, kTrack, 0, true);
  bar.Register();
  bar.SetMax(8);
  bar.SetValue(1);
  bar.DrawValue();
  const uint16_t background = PixelOf(kBackgroundIndex);
  // 1 of 8 is 10 of 80 rows: 80 to 89, the knob's first ten (of 10) rows. The knob is 100 wide
  // and the track 20: it is shifted 40 columns left and only the track's columns are drawn.
  EXPECT_EQ(Pixel(20, 79), background);
  // (100 - 20) / 2 = 40 knob columns are cut off on each side, so the track shows knob columns 40
  // to 59.
  EXPECT_EQ(Pixel(20, 80), PixelOf(10 + 40));
  EXPECT_EQ(Pixel(39, 89), PixelOf(10 + 59));
  EXPECT_EQ(Pixel(19, 85), background);
  EXPECT_EQ(Pixel(40, 85), background);
  bar.SetValue(0);
  bar.DrawValue();
  EXPECT_EQ(Pixel(20, 85), background) << "the old fill is put back";
}

TEST_F(ScrollbarTest, TrackClickTakesTheValueUnderTheMouse) {
  struct Case {
    bool vertical;
    int x;
    int y;
    int16_t value;
  };
  // The value is the distance along the track x 10 / length, rounded to the nearest: x = 45 is 25
  // of 100, 2.5, giving 3, while 44 gives 2.4 and 2. Vertical tracks count up from the bottom: y =
  // 50 is 40 of 80, giving 5. Points up to three pixels outside the track are held to 0 or 10.
  const Case cases[] = {
      {false, 20, 50, 0},  {false, 45, 50, 3},   {false, 44, 50, 2},  {false, 120, 50, 10},
      {false, 17, 50, 0},  {false, 122, 50, 10}, {true, 30, 90, 0},  {true, 30, 7, 10},
      {true, 30, 50, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.vertical << " at " << c.x << ", " << c.y);
    Scrollbar bar(owner_.get(), c.vertical ? kVertical : kHorizontal, {}, kKnob, kUp, kDown, kTrack, 0, c.vertical);
    bar.Register();
    bar.SetMax(10);
    // None of the cases expects 7, so a click that did nothing would fail each of them.
    bar.SetValue(7);
    ClickAt(c.x, c.y);
    EXPECT_TRUE(bar.HandleKey(kTrack));
    EXPECT_EQ(bar.value(), c.value);
  }
}

TEST_F(ScrollbarTest, AVerticalTrackCountsFromItsBottomAndEachChangeIsHeardAndTold) {
  // With a height of 100 and a maximum of 10, e is the distance from the bottom in percent: 44
  // gives 4.4 and 4, 45 gives 4.5 and 5.
  constexpr screen::Rect kTall{60, 0, 70, 100};
  int sounds = 0;
  sound::GlobalSoundManager().SetRequestObserver([&sounds](const sound::SoundRequest& r) {
    // Only list sounds are counted; other requests pass without effect.
    sounds += r.soundId == sound::kSoundList ? 1 : 0;
  });
  Scrollbar bar(owner_.get(), kTall, {}, kKnob, kUp, kDown, kTrack, 0, true);
  bar.Register();
  bar.SetMax(10);
  const std::pair<int, int16_t> cases[] = {{0, 0}, {44, 4}, {45, 5}, {100, 10}, {103, 10}, {-3, 0}};
  // A new bar stands at 0, so the first case changes nothing. Only four of the six clicks change
  // the value, and the other two must be silent and send no event.
  int16_t previous = 0;
  int changes = 0;
  for (auto [e, value] : cases) {
    SCOPED_TRACE(testing::Message() << "e = " << e);
    ClickAt(65, 100 - e);
    owner_->changes.clear();
    bar.HandleKey(kTrack);
    EXPECT_EQ(bar.value(), value);
    if (value != previous) {
      ++changes;
      ASSERT_EQ(owner_->changes.size(), 1u);
      EXPECT_EQ(owner_->changes[0].previous, previous);
    } else {
      EXPECT_TRUE(owner_->changes.empty());
    }
    previous = value;
  }
  EXPECT_EQ(sounds, changes) << "one list sound per change";
  // The observer refers to the local counter, so it has to be removed before the test returns.
  sound::GlobalSoundManager().SetRequestObserver(nullptr);
  sound::GlobalSoundManager().Update();
}

TEST_F(ScrollbarTest, TrackButtonReachesThreePixelsPastBothEnds) {
  Scrollbar across(owner_.get(), kHorizontal, {}, kKnob, kUp, kDown, kTrack, 0, false);
  // Both bars are registered together, so the second has its own track code to tell their presses
  // apart.
  Scrollbar down(owner_.get(), kVertical, {}, kKnob, kUp, kDown, kTrack + 1, 0, true);
  across.Register();
  down.Register();
  const platform::ButtonRecord* a = platform::ButtonFind(across.trackButton());
  const platform::ButtonRecord* d = platform::ButtonFind(down.trackButton());
  ASSERT_NE(a, nullptr);
  ASSERT_NE(d, nullptr);
  // Inclusive edges: 20 - 3 = 17 and 119 + 3 = 122. Only the long direction is widened; top and
  // bottom stay at 40 and 59.
  EXPECT_EQ(a->rect.left, 17);
  EXPECT_EQ(a->rect.right, 122);
  EXPECT_EQ(a->rect.top, 40);
  EXPECT_EQ(a->rect.bottom, 59);
  EXPECT_EQ(a->pressCode, kTrack);
  EXPECT_EQ(d->rect.top, 7);
  EXPECT_EQ(d->rect.bottom, 92);
  EXPECT_EQ(d->pressCode, kTrack + 1);
}

TEST_F(ScrollbarTest, UpAndDownStepWithinTheRangeAndTellTheOwner) {
  Scrollbar bar(owner_.get(), kHorizontal, {}, kKnob, kUp, kDown, kTrack, 0, false);
  bar.Register();
  bar.SetMax(2);
  EXPECT_TRUE(bar.HandleKey(kUp));
  EXPECT_TRUE(bar.HandleKey(kUp));
  // True means the code was one of the bar's own, not that the value moved: this third step is
  // stopped at 2.
  EXPECT_TRUE(bar.HandleKey(kUp));
  EXPECT_EQ(bar.value(), 2);
  EXPECT_TRUE(bar.HandleKey(kDown));
  EXPECT_EQ(bar.value(), 1);
  EXPECT_FALSE(bar.HandleKey(99));
  ASSERT_EQ(owner_->changes.size(), 3u) << "the step past the maximum changes nothing";
  EXPECT_EQ(owner_->changes[0].scrollbar, &bar);
  EXPECT_EQ(owner_->changes[0].previous, 0);
  EXPECT_EQ(owner_->changes[2].previous, 2);
  // No DrawValue call is needed, as handling the code redraws. A fill of 50 ends at track column
  // 49 with the knob's last column, 99.
  EXPECT_EQ(Pixel(20 + 49, 49), PixelOf(10 + 99)) << "redrawn at 1 of 2";
  EXPECT_EQ(Pixel(20 + 50, 49), PixelOf(kBackgroundIndex));
}

TEST_F(ScrollbarTest, LimitedScrollbarHoldsTheValueBetweenItsLimits) {
  LimitedScrollbar bar(owner_.get(), kHorizontal, {}, kKnob, kUp, kDown, kTrack, 0, false);
  bar.Register();
  bar.SetMax(10);
  bar.SetValue(0);
  // SetMax does not widen the limits, so the bar cannot move until SetLimits is called.
  EXPECT_TRUE(bar.HandleKey(kUp)) << "at the upper limit 0 it was made with";
  EXPECT_EQ(bar.value(), 0);

  bar.SetLimits(2, 8);
  struct Case {
    int16_t start;
    int code;
    int mouseX;
    int16_t value;
  };
  // The track value is worked out on the full 0 to 10 first and then held to the limits: x = 120
  // gives 10 and then 8, x = 20 gives 0 and then 2, and x = 80 gives 6 and is kept. The arrow
  // cases do not depend on the mouse.
  const Case cases[] = {
      {8, kUp, 0, 8},        {7, kUp, 0, 8},           {2, kDown, 0, 2},       {3, kDown, 0, 2},
      {5, kTrack, 120, 8},   {5, kTrack, 20, 2},       {5, kTrack, 80, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start << " code " << c.code);
    bar.SetValue(c.start);
    ClickAt(c.mouseX, 50);
    // Cleared after SetValue, so only events from the code under test are counted.
    owner_->changes.clear();
    EXPECT_TRUE(bar.HandleKey(c.code));
    EXPECT_EQ(bar.value(), c.value);
    EXPECT_EQ(owner_->changes.size(), c.value == c.start ? 0u : 1u);
  }
  EXPECT_FALSE(bar.HandleKey(99));
}

TEST_F(ScrollbarTest, NumberBoxShowsValueTimesMultiplierAndIsRedrawnClean) {
  constexpr screen::Rect kBox{130, 40, 190, 60};
  const uint16_t white = 0xFFFF;  // in the headless screen's 565 format
  // Counts pure white pixels, taken as those of the number, either within the box or in the rest
  // of the window.
  auto whiteInBox = [&](bool inside) {
    int count = 0;
    for (int y = 0; y < 100; ++y) {
      for (int x = 0; x < 200; ++x) {
        const bool inBox = x >= kBox.left && x < kBox.right && y >= kBox.top && y < kBox.bottom;
        count += (inBox == inside && Pixel(x, y) == white) ? 1 : 0;
      }
    }
    return count;
  };
  platform::TextSetFont(0);
  {
    // The argument before the last is the multiplier, 0 here. The inner block destroys the bar
    // before ReopenOwner replaces the window it was made for.
    Scrollbar plain(owner_.get(), kHorizontal, kBox, kKnob, kUp, kDown, kTrack, 0, false);
    plain.Register();
    plain.SetMax(10);
    plain.SetValue(4);
    plain.DrawValue();
    EXPECT_EQ(whiteInBox(true), 0) << "no number without a multiplier";
  }
  std::vector<uint16_t> zero;
  {
    ReopenOwner();
    Scrollbar fresh(owner_.get(), kHorizontal, kBox, kKnob, kUp, kDown, kTrack, 5, false);
    fresh.Register();
    fresh.SetMax(10);
    fresh.DrawValue();
    // Copied out because the buffer belongs to a window about to be closed. It is the reference
    // picture of a bar that has only ever shown 0.
    zero.assign(platform::WindowGetBuffer(owner_->id()), platform::WindowGetBuffer(owner_->id()) + 200 * 100);
  }
  ReopenOwner();
  Scrollbar bar(owner_.get(), kHorizontal, kBox, kKnob, kUp, kDown, kTrack, 5, false);
  bar.Register();
  bar.SetMax(10);
  bar.SetValue(3);
  bar.DrawValue();
  // 3 x 5 shows as 15, two digits, so going back to a single 0 must leave fewer white pixels.
  const int fifteen = whiteInBox(true);
  EXPECT_GT(fifteen, 0);
  EXPECT_EQ(whiteInBox(false), 0) << "the number stays in its box";
  bar.SetValue(0);
  bar.DrawValue();
  EXPECT_LT(whiteInBox(true), fifteen);
  // Compares the whole window with the reference, so anything left of the 15 or of the old fill,
  // inside the box or out, fails.
  EXPECT_TRUE(std::equal(zero.begin(), zero.end(), platform::WindowGetBuffer(owner_->id())))
      << "the old number and fill are put back before the new ones are drawn";
}

}  // namespace
}  // namespace screen
