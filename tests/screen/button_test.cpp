// Buttons of the game's windows: registration with their codes or callbacks, the faces the library
// gets, the press sound once per press, captions, icons and faces merged with the window.
#include "screen/button.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/button.h"
#include "platform/input.h"
#include "platform/mouse_cursor.h"
#include "platform/text.h"
#include "platform/window_manager.h"
#include "sound/sound_manager.h"
#include "tests/screen/widget_fixture.h"

namespace screen {
namespace {

// Drives buttons through the platform library the way a player would. The fixture makes a 100 x 60
// window whose pixels all differ, PlainButton supplies a button with two flat faces, and Click
// injects mouse states and gathers the key codes that GetInput answers. A test sets codes,
// callbacks or faces before Register, then looks at the library's record, the window's buffer or
// the codes. Sound requests reach sounds_ through an observer on the global sound manager, which
// has to be taken off again after each test.
constexpr int kWindowX = 100;
constexpr int kWindowY = 100;
constexpr uint16_t kUp = 0x1111;
constexpr uint16_t kDown = 0x2222;

class ButtonTest : public test_support::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    platform::MouseShow();
    window_ = platform::WindowCreate(kWindowX, kWindowY, 100, 60, 0, 0);
    // A pattern, so that every window pixel can be told apart.
    uint16_t* pixels = platform::WindowGetBuffer(window_);
    // Pixel (x, y) holds 0x8000 + y * 100 + x. The largest value, 0x8000 + 5999, still fits 16
    // bits, and none can equal kUp, kDown or the key colour used below, which are all under
    // 0x8000.
    for (int i = 0; i < 100 * 60; ++i) {
      pixels[i] = static_cast<uint16_t>(0x8000 + i);
    }
    platform::WindowDraw(window_);
    sound::GlobalSoundManager().SetRequestObserver([this](const sound::SoundRequest& r) { sounds_.push_back(r.soundId); });
  }
  void TearDown() override {
    // The observer holds this fixture's address while the sound manager is global, so it must go
    // before the fixture does; the Update that follows can no longer add to sounds_.
    sound::GlobalSoundManager().SetRequestObserver(nullptr);
    sound::GlobalSoundManager().Update();
    WidgetTest::TearDown();
  }

  // A button at (10, 20) of the window, 20 x 12, of plain up and down faces.
  static std::unique_ptr<Button> PlainButton() {
    auto button = std::make_unique<Button>(10, 20, 20, 12);
    const std::vector<uint16_t> up(20 * 12, kUp);
    const std::vector<uint16_t> down(20 * 12, kDown);
    // Both vectors end with this function while the faces are read long after it, so the tests
    // rely on these calls copying the pixels.
    button->CopyUpImage(up.data());
    button->CopyDownImage(down.data());
    return button;
  }

  // Moves the hot spot to (x, y) of the window with the buttons given down and polls once;
  // answers the key code, or -1.
  int Poll(int x, int y, uint8_t buttons) {
    // InjectMouse is given a movement, not a place, so the current position is subtracted: from
    // (200, 200), window point (15, 25) is screen point (115, 125) and the movement is (-85, -75).
    int nowX = 0, nowY = 0;
    platform::MouseGetPosition(&nowX, &nowY);
    backend().InjectMouse(kWindowX + x - nowX, kWindowY + y - nowY, buttons);
    const int code = platform::GetInput();
    return code >= 0 ? code : -1;
  }
  // Over the point, pressed, released: the codes queued.
  std::vector<int> Click(int x, int y) {
    std::vector<int> codes;
    // Only the first poll moves the pointer; the rest happen on the spot. Each poll yields at most
    // one code, so the result keeps the order of events, the press code before the release code.
    for (uint8_t buttons : {0, 0, 1, 0}) {
      if (const int code = Poll(x, y, buttons); code != -1) {
        codes.push_back(code);
      }
    }
    return codes;
  }
  uint16_t WindowPixel(int x, int y) const { return platform::WindowGetBuffer(window_)[y * 100 + x]; }

  int window_ = -1;
  std::vector<int32_t> sounds_;
};

TEST_F(ButtonTest, AnEnabledButtonQueuesItsPressAndReleaseCodes) {
  std::unique_ptr<Button> button = PlainButton();
  button->SetCodes(0x7001, 1001);
  ASSERT_TRUE(button->Register(window_));
  EXPECT_EQ(button->windowId(), window_);
  EXPECT_EQ(WindowPixel(10, 20), kUp) << "the up face is drawn in";
  EXPECT_EQ(Click(15, 25), (std::vector<int>{0x7001, 1001}));
}

TEST_F(ButtonTest, ARegisteredDisabledButtonIsInertAndShowsItsNormalFacesWithoutDisabledOnes) {
  std::unique_ptr<Button> button = PlainButton();
  button->SetCodes(0x7001, 1001);
  // Disabled before it is registered, so the state has to reach the library's record through
  // Register itself.
  button->Disable(false);
  ASSERT_TRUE(button->Register(window_));
  const platform::ButtonRecord* record = platform::ButtonFind(button->id());
  ASSERT_NE(record, nullptr);
  EXPECT_NE(record->flags & platform::kButtonDisabled, 0);
  EXPECT_EQ(WindowPixel(10, 20), kUp);
  EXPECT_EQ(Click(15, 25), std::vector<int>{});
  button->SetEnabled(true, true);
  EXPECT_EQ(platform::ButtonFind(button->id())->flags & platform::kButtonDisabled, 0);
  EXPECT_EQ(Click(15, 25), (std::vector<int>{0x7001, 1001}));
}

TEST_F(ButtonTest, ADownFaceOfAnotherSizeIsRebuiltOverTheWindowAtRegistration) {
  std::unique_ptr<Button> button = PlainButton();
  const std::vector<uint16_t> small(10 * 10, kDown);
  tools::ResourceFileWriter file;
  std::vector<uint8_t> pixels(10 * 10, 40);
  file.Add("LOADBAR", core::kResourceKindPicture, tools::WritePicture(10, 10, 0, 0, 0, pixels));
  OpenResources(std::move(file));
  button->SetDownImage(1544);
  ASSERT_TRUE(button->Register(window_));
  const uint16_t* down = platform::ButtonFind(button->id())->downImage;
  ASSERT_NE(down, nullptr);
  // The library is handed the button's own buffer, not a copy, so the button has to keep that
  // buffer alive and in place while it is registered.
  EXPECT_EQ(down, button->DownPixels());
  // The rebuilt face is 20 wide like the button, with the 10 x 10 picture at its top left. Index 9
  // * 20 + 9 is the picture's last pixel; the next one shows window pixel (20, 29), which is
  // 0x8000 + 2920.
  EXPECT_EQ(down[0], PixelOf(40));
  EXPECT_EQ(down[9 * 20 + 9], PixelOf(40));
  EXPECT_EQ(down[9 * 20 + 10], 0x8000 + (20 + 9) * 100 + 10 + 10) << "the window beside the old face";
  EXPECT_EQ(down[11 * 20 + 19], 0x8000 + (20 + 11) * 100 + 10 + 19);

  // It would reach x = 115 and y = 70 in a window of 100 x 60.
  Button outside(95, 50, 20, 20);
  outside.CopyUpImage(std::vector<uint16_t>(400, kUp).data());
  outside.SetDownImage(1544);
  EXPECT_FALSE(outside.Register(window_)) << "a button that does not fit its window";
}

TEST_F(ButtonTest, CallbacksGetTheButtonAndThePressSoundPlaysOncePerPress) {
  std::unique_ptr<Button> button = PlainButton();
  std::vector<std::pair<const char*, int>> calls;
  button->SetPressCallback([&calls](int, int code) -> int16_t {
    calls.emplace_back("press", code);
    return 7;
  }, 0x7005);
  button->SetReleaseCallback([&calls](int, int code) { calls.emplace_back("release", code); }, 1005);
  button->SetPressSound(sound::kSoundButtonPress);
  ASSERT_TRUE(button->Register(window_));
  const platform::ButtonRecord* record = platform::ButtonFind(button->id());
  // The codes given along with callbacks are passed to the callbacks and never queued, hence the
  // empty result of Click below.
  EXPECT_EQ(record->pressCode, -1) << "no pointer and no code goes to the library";
  EXPECT_EQ(record->callbackUser, button.get());

  EXPECT_EQ(Click(15, 25), std::vector<int>{}) << "nothing is queued";
  EXPECT_EQ(calls, (std::vector<std::pair<const char*, int>>{{"press", 0x7005}, {"release", 1005}}));
  EXPECT_EQ(sounds_, std::vector<int32_t>{sound::kSoundButtonPress});

  sounds_.clear();
  // Click ended with a release, so the first of these calls may play the sound again. Both run the
  // callback and answer its 7; only HandleRelease makes the next press audible.
  EXPECT_EQ(button->HandlePress(-1), 7);
  EXPECT_EQ(button->HandlePress(-1), 7);
  EXPECT_EQ(sounds_.size(), 1u) << "a second press without a release plays nothing";
  button->HandleRelease(-1);
  button->HandlePress(-1);
  EXPECT_EQ(sounds_.size(), 2u);
}

TEST_F(ButtonTest, CaptionsAreCentredAndOneRowLowerInTheDownFaces) {
  platform::TextSetFont(0);
  Button button(0, 0, 40, 20);
  // The faces start all zero, so any pixel that is not zero belongs to the caption.
  button.CopyUpImage(std::vector<uint16_t>(800, 0).data());
  button.CopyDownImage(std::vector<uint16_t>(800, 0).data());
  button.SetBlankDisabledImages();
  const CaptionStyles styles = DefaultCaptionStyles();
  button.SetCaption("OK", 0, 0, styles);
  const uint16_t* up = button.UpPixels();
  const uint16_t* down = button.DownPixels();
  // "OK" is 12 wide in the test font: (40 - 12) / 2 = 14 across, (20 - 10) / 2 = 5 down.
  EXPECT_EQ(up[5 * 40 + 13], 0);
  EXPECT_EQ(up[5 * 40 + 14], styles[0].light);
  EXPECT_EQ(up[4 * 40 + 14], 0);
  EXPECT_EQ(button.DisabledUpPixels()[5 * 40 + 14], styles[2].light);
  // Row y of the up face is compared with row y + 1 of the down face, so the loop stops at 18 to
  // stay inside the 20 rows.
  for (int y = 0; y < 19; ++y) {
    for (int x = 0; x < 40; ++x) {
      EXPECT_EQ(up[y * 40 + x] != 0, down[(y + 1) * 40 + x] != 0) << x << "," << y;
    }
  }
  EXPECT_EQ(down[6 * 40 + 14], styles[1].light);
}

TEST_F(ButtonTest, MergedFacesShowTheWindowWhereTheirKeyColourWas) {
  std::unique_ptr<Button> button = PlainButton();
  std::vector<uint16_t> holed(20 * 12, kUp);
  holed[0] = 0x0BAD;  // the key
  holed[5] = 0x0BAD;
  button->CopyUpImage(holed.data());
  // The button was never registered, so its face was not drawn in and the window still holds the
  // pattern. The key colour is whatever a face has in its top left pixel; face pixel 5 lies over
  // window pixel (15, 20).
  button->MergeWithBackground(window_);
  EXPECT_EQ(button->UpPixels()[5], WindowPixel(15, 20));
  EXPECT_EQ(button->UpPixels()[6], kUp);
  EXPECT_EQ(button->DownPixels()[5], WindowPixel(15, 20)) << "a face of one colour is all key";
  EXPECT_EQ(button->DisabledUpPixels(), button->UpPixels()) << "no disabled face was made";
}

}  // namespace
}  // namespace screen
