// The SDL backend's input devices, fed through SDL's own event queue on the display-less video
// driver: keys become device key codes without SDL's repeats, mouse motion adds up.
#include "os/sdl_backend.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace os {
namespace {

// Opens a backend with its window, keyboard and mouse before each test, then drives it with
// made-up SDL events. An event takes two steps: SDL_PushEvent queues it and PumpEvents hands it to
// the backend, after which the read calls show the outcome. The set-up pumps once and empties the
// keyboard, so that a test reads only the keys it pushed.
class SdlBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The hint has to come before the window, because SDL chooses its video driver when video
    // starts.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_TRUE(backend_.CreateMainWindow("test"));
    ASSERT_TRUE(backend_.KeyboardOpen());
    ASSERT_TRUE(backend_.KeyboardAcquire());
    ASSERT_TRUE(backend_.MouseOpen());
    ASSERT_TRUE(backend_.MouseAcquire());
    backend_.PumpEvents();
    KeyEvent ignored;
    while (backend_.KeyboardRead(&ignored)) {
    }
  }

  static void PushKey(SDL_Scancode scancode, bool down, bool repeat) {
    SDL_Event event = {};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat ? 1 : 0;
    event.key.keysym.scancode = scancode;
    // SDL_PushEvent returns 1 only for a queued event; 0 means that a filter dropped it.
    ASSERT_EQ(SDL_PushEvent(&event), 1);
  }

  SdlBackend backend_;
};

TEST_F(SdlBackendTest, KeysArriveAsDeviceCodesWithoutSdlRepeats) {
  PushKey(SDL_SCANCODE_A, true, false);
  PushKey(SDL_SCANCODE_A, true, true);
  PushKey(SDL_SCANCODE_A, true, true);
  PushKey(SDL_SCANCODE_A, false, false);
  PushKey(SDL_SCANCODE_UP, true, false);
  PushKey(SDL_SCANCODE_PAUSE, true, false);
  backend_.PumpEvents();
  // Six pushed events leave three: the first press of A, its release and the press of Up.
  const KeyEvent expected[] = {{0x1E, true}, {0x1E, false}, {0xC8, true}};
  for (const KeyEvent& key : expected) {
    KeyEvent event;
    ASSERT_TRUE(backend_.KeyboardRead(&event));
    EXPECT_EQ(event.code, key.code);
    EXPECT_EQ(event.down, key.down);
  }
  KeyEvent extra;
  EXPECT_FALSE(backend_.KeyboardRead(&extra)) << "the repeats and the unknown key are left out";
}

TEST_F(SdlBackendTest, ThePointerIsKnownWhileItShowsOverTheDisplay) {
  PixelFormat format;
  ASSERT_TRUE(backend_.OpenDisplay(640, 480, 16, &format));
  int32_t x = -1;
  int32_t y = -1;
  EXPECT_FALSE(backend_.PointerPosition(&x, &y)) << "no motion seen yet";
  auto moveTo = [](int32_t toX, int32_t toY) {
    SDL_Event motion = {};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = toX;
    motion.motion.y = toY;
    // A failed assertion here leaves only the lambda, and the test itself goes on.
    ASSERT_EQ(SDL_PushEvent(&motion), 1);
  };
  moveTo(100, 50);
  backend_.PumpEvents();
  ASSERT_TRUE(backend_.PointerPosition(&x, &y));
  EXPECT_EQ(x, 100);
  EXPECT_EQ(y, 50);
  // The display is 640 wide, so x is outside while y is still in range.
  moveTo(700, 50);  // beside the display, in the window's border
  backend_.PumpEvents();
  EXPECT_FALSE(backend_.PointerPosition(&x, &y));
  // The pointer first goes back inside. Otherwise it would still be beside the display, and the
  // last check would hold even if the leave event did nothing.
  moveTo(10, 10);
  SDL_Event leave = {};
  leave.type = SDL_WINDOWEVENT;
  leave.window.event = SDL_WINDOWEVENT_LEAVE;
  ASSERT_EQ(SDL_PushEvent(&leave), 1);
  backend_.PumpEvents();
  EXPECT_FALSE(backend_.PointerPosition(&x, &y));
}

TEST_F(SdlBackendTest, MouseMotionAddsUpAndButtonsFollow) {
  for (int i = 0; i < 3; ++i) {
    // Three moves of 4 and -1 wait for a single pump, so one sample holds the sums 12 and -3.
    SDL_Event motion = {};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.xrel = 4;
    motion.motion.yrel = -1;
    ASSERT_EQ(SDL_PushEvent(&motion), 1);
  }
  SDL_Event press = {};
  press.type = SDL_MOUSEBUTTONDOWN;
  press.button.button = SDL_BUTTON_RIGHT;
  press.button.state = SDL_PRESSED;
  ASSERT_EQ(SDL_PushEvent(&press), 1);
  backend_.PumpEvents();
  MouseSample sample;
  ASSERT_TRUE(backend_.MouseRead(&sample));
  EXPECT_EQ(sample.dx, 12);
  EXPECT_EQ(sample.dy, -3);
  EXPECT_EQ(sample.buttons, kMouseRight);
}

}  // namespace
}  // namespace os
