// The buffered keyboard and mouse devices, as the headless backend fills them.
#include "os/input_devices.h"

#include <gtest/gtest.h>

#include "os/headless_backend.h"

namespace os {
namespace {

TEST(InputDevices, KeysAreKeptOnlyWhileTheKeyboardIsAcquired) {
  HeadlessBackend backend(kPixelFormat565);
  KeyEvent event;
  EXPECT_FALSE(backend.KeyboardAcquire()) << "not open";
  ASSERT_TRUE(backend.KeyboardOpen());
  // The device is open but not yet acquired, so this press is dropped and not held back for the
  // later acquire.
  backend.InjectKey(0x1E, true);
  ASSERT_TRUE(backend.KeyboardAcquire());
  EXPECT_FALSE(backend.KeyboardRead(&event)) << "a key before the acquire is lost";

  // Press and release are separate events and come out in the order they went in. The third read
  // returns false because the buffer is empty again.
  backend.InjectKey(0x1E, true);
  backend.InjectKey(0x1E, false);
  ASSERT_TRUE(backend.KeyboardRead(&event));
  EXPECT_EQ(event.code, 0x1E);
  EXPECT_TRUE(event.down);
  ASSERT_TRUE(backend.KeyboardRead(&event));
  EXPECT_FALSE(event.down);
  EXPECT_FALSE(backend.KeyboardRead(&event));

  // A flush discards what is waiting but keeps the keyboard acquired, so the key injected after it
  // is buffered without another acquire.
  backend.InjectKey(0x30, true);
  backend.KeyboardFlush();
  EXPECT_FALSE(backend.KeyboardRead(&event));
  backend.InjectKey(0x30, true);
  backend.KeyboardUnacquire();
  ASSERT_TRUE(backend.KeyboardAcquire());
  EXPECT_FALSE(backend.KeyboardRead(&event)) << "giving the keyboard up empties its buffer";
}

TEST(InputDevices, MouseMotionAccumulatesUntilRead) {
  HeadlessBackend backend(kPixelFormat565);
  MouseSample sample;
  uint8_t buttons = 0;
  ASSERT_TRUE(backend.MouseOpen());
  EXPECT_FALSE(backend.MouseRead(&sample)) << "not acquired";
  ASSERT_TRUE(backend.MouseAcquire());
  // Motion adds up while buttons are a state: 3 + 4 gives dx 7 and -2 + 7 gives dy 5, and the
  // buttons are those of the latest sample.
  backend.InjectMouse(3, -2, 0);
  backend.InjectMouse(4, 7, kMouseRight);
  ASSERT_TRUE(backend.MouseReadButtons(&buttons));
  EXPECT_EQ(buttons, kMouseRight);
  ASSERT_TRUE(backend.MouseRead(&sample));
  EXPECT_EQ(sample.dx, 7) << "reading the buttons alone leaves the motion";
  EXPECT_EQ(sample.dy, 5);
  EXPECT_EQ(sample.buttons, kMouseRight);
  // The read before this one took the motion, so the sums start again at zero, but the button has
  // not been released and is still reported.
  ASSERT_TRUE(backend.MouseRead(&sample));
  EXPECT_EQ(sample.dx, 0);
  EXPECT_EQ(sample.dy, 0);
  EXPECT_EQ(sample.buttons, kMouseRight) << "a held button stays down";

  // This sample is never read. Unacquiring must drop it, or the next owner of the mouse would see
  // a jump and a button held down.
  backend.InjectMouse(5, 5, kMouseLeft);
  backend.MouseUnacquire();
  ASSERT_TRUE(backend.MouseAcquire());
  ASSERT_TRUE(backend.MouseRead(&sample));
  EXPECT_EQ(sample.dx, 0) << "giving the mouse up forgets its motion and buttons";
  EXPECT_EQ(sample.buttons, 0);
}

TEST(InputDevices, AClickBetweenTwoReadsReachesEachReaderOnce) {
  HeadlessBackend backend(kPixelFormat565);
  ASSERT_TRUE(backend.MouseOpen());
  ASSERT_TRUE(backend.MouseAcquire());
  // Both changes come before the first read, so the button is already up by then. The press is
  // remembered for each reader until that reader has reported it once; the next read shows the
  // current state, 0.
  backend.InjectMouse(0, 0, kMouseLeft);
  backend.InjectMouse(0, 0, 0);
  MouseSample sample;
  uint8_t buttons = 0;
  ASSERT_TRUE(backend.MouseRead(&sample));
  EXPECT_EQ(sample.buttons, kMouseLeft);
  ASSERT_TRUE(backend.MouseReadButtons(&buttons));
  EXPECT_EQ(buttons, kMouseLeft) << "the button reader keeps its own record of the press";
  ASSERT_TRUE(backend.MouseRead(&sample));
  EXPECT_EQ(sample.buttons, 0);
  ASSERT_TRUE(backend.MouseReadButtons(&buttons));
  EXPECT_EQ(buttons, 0);
}

}  // namespace
}  // namespace os
