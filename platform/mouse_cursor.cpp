// The software mouse cursor.
#include "platform/mouse_cursor.h"

#include <algorithm>
#include <atomic>
#include <cstddef>

#include "os/display_lock.h"
#include "os/ticks.h"
#include "platform/guarded_memory.h"
#include "platform/input.h"
#include "platform/input_background.h"
#include "platform/input_devices.h"
#include "platform/input_recorder.h"
#include "platform/program_entry.h"
#include "platform/screen.h"
#include "platform/window_manager.h"
#include "platform/color_palette.h"

namespace platform {
namespace {

// Draws a cursor image in software, moves it by mouse motion and turns raw button bits into press,
// held and release bits. MouseUpdate reads a sample and hands it to MouseApply, which sets the
// buttons, shifts the image's corner and redraws through the window manager or MouseShow. The
// state lives in one static CursorState, changed under the display lock; functions holding that
// lock call others that take it again, so it must be re-entrant. Until MouseInit has set started,
// showing, hiding and applying motion do nothing.
constexpr uint32_t kPressRepeatMs = 250;
constexpr int kArrowSize = 8;
constexpr int kArrowHotSpot = 1;

// The built-in arrow: B border, F fill, . transparent.
constexpr const char* kArrowRows[kArrowSize] = {
    "BBBBBBB.", "BFFFFFB.", "BFFFFBB.", "BFFFFBB.",
    "BFFFFFBB", "BFBBFFFB", "BBBBBFFB", "....BBBB",
};

struct CursorState {
  std::atomic<bool> started{false};
  // A flag, not a count: one MouseShow undoes however many MouseHide calls came before.
  std::atomic<int32_t> hidden{1};
  // The image (not owned); `pitch` pixels between its rows.
  const uint16_t* image = nullptr;
  int32_t width = 0;
  int32_t height = 0;
  int32_t pitch = 0;
  uint16_t transparent = 0;
  int32_t hotX = 0;
  int32_t hotY = 0;
  // The image's top-left corner on the screen.
  std::atomic<int32_t> x{0};
  std::atomic<int32_t> y{0};
  // width x height: the windows under the cursor with the image on top.
  uint16_t* save = nullptr;

  const uint16_t* strip = nullptr;  // frames of an animated cursor, null when still
  int32_t frameCount = 0;
  int32_t frame = 0;
  uint32_t delayMs = 0;
  uint32_t lastFrameMs = 0;

  std::atomic<int32_t> buttons{0};
  int32_t rawButtons = 0;  // as the last update read them
  uint32_t leftPressMs = 0;
  uint32_t rightPressMs = 0;

  // A null shape makes image point here, so MakeArrow has to fill it before MouseSetShape is
  // called with null pixels.
  uint16_t arrow[kArrowSize * kArrowSize] = {};
  uint16_t arrowTransparent = 0;
};

CursorState& Cursor() {
  static CursorState state;
  return state;
}

uint16_t PixelOfRgb555(int rgb555) {
  return static_cast<uint16_t>(ColorFromRGB555(rgb555));
}

void MakeArrow(CursorState& c) {
  const uint16_t border = PixelOfRgb555(0x2108);
  const uint16_t fill = PixelOfRgb555(0x7FFF);
  c.arrowTransparent = PixelOfRgb555(0);
  for (int row = 0; row < kArrowSize; ++row) {
    for (int column = 0; column < kArrowSize; ++column) {
      char kind = kArrowRows[row][column];
      c.arrow[row * kArrowSize + column] =
          kind == 'B' ? border : kind == 'F' ? fill : c.arrowTransparent;
    }
  }
}

Rect CursorRect(const CursorState& c) {
  int32_t x = c.x;
  int32_t y = c.y;
  return {x, y, x + c.width - 1, y + c.height - 1};
}

// Moves the top-left corner so that the hot spot lies on the screen.
void KeepHotSpotOnScreen(CursorState& c) {
  // The corner itself may leave the screen: with a left edge of 0, hotX 1 and x -5, the hot spot
  // at -4 is raised to 0 and x becomes -1.
  c.x = std::clamp(c.x + c.hotX, ScreenRect.left, ScreenRect.right) - c.hotX;
  c.y = std::clamp(c.y + c.hotY, ScreenRect.top, ScreenRect.bottom) - c.hotY;
}

void AnimationStep();

void StopAnimation(CursorState& c) {
  // A set strip also marks AnimationStep as registered, so it is removed only when it was added.
  if (c.strip != nullptr) {
    InputRemoveBackgroundProcess(AnimationStep);
    c.strip = nullptr;
  }
}

void AnimationStep() {
  os::DisplayLock lock;
  CursorState& c = Cursor();
  if (c.strip == nullptr || ElapsedMs(c.lastFrameMs) < c.delayMs) {
    return;
  }
  c.frame = (c.frame + 1) % c.frameCount;
  // Frames lie packed without padding, so frame 2 of an 8 x 8 strip starts at pixel 128.
  c.image = c.strip + static_cast<ptrdiff_t>(c.frame) * c.width * c.height;
  c.lastFrameMs = os::TickMs();
  if (c.hidden == 0) {
    MouseShow();
  }
}

// One button's bits: press (again after the repeat time while held), held, release.
int32_t ButtonBits(int32_t previous, bool down, int32_t pressed, int32_t held, int32_t released,
                   uint32_t* pressMs) {
  int32_t bits = 0;
  // For the left button the result runs 0x01 on going down, 0x04 while held, 0x05 when a repeat
  // falls due, 0x10 on coming up, then 0. A release bit does not count as down, so a button down
  // again on the next update starts with a new press.
  if ((previous & (pressed | held)) != 0) {
    if (!down) {
      return released;
    }
    bits = held;
    if (ElapsedMs(*pressMs) > kPressRepeatMs) {
      bits |= pressed;
      *pressMs = os::TickMs();
    }
  } else if (down) {
    bits = pressed;
    *pressMs = os::TickMs();
  }
  return bits;
}

}  // namespace

int MouseInit() {
  CursorState& c = Cursor();
  os::DisplayLock lock;
  // Cleared first so that MouseSetShape below only stores the arrow and does not try to hide or
  // show a cursor.
  c.started = false;
  c.hidden = 1;
  MakeArrow(c);
  if (MouseSetShape(nullptr, 0, 0, 0, 0, 0, 0) != 0) {
    return -1;
  }
  if (MouseAcquire() == 0) {
    MouseExit();
    return -1;
  }
  c.x = ScreenRect.right / 2;
  c.y = ScreenRect.bottom / 2;
  c.buttons = 0;
  c.rawButtons = 0;
  c.started = true;
  return 0;
}

void MouseExit() {
  CursorState& c = Cursor();
  os::DisplayLock lock;
  MouseUnacquire();
  StopAnimation(c);
  MemFree(c.save);
  c.save = nullptr;
  // A size of 0 matches no valid shape, so the next MouseSetShape has to allocate a buffer in
  // place of the freed one.
  c.width = 0;
  c.height = 0;
  c.image = nullptr;
  c.started = false;
  c.hidden = 1;
}

int MouseSetShape(const uint16_t* pixels, int width, int height, int pitch, int hotX, int hotY,
                  uint16_t transparent) {
  CursorState& c = Cursor();
  os::DisplayLock lock;
  if (pixels == nullptr) {
    pixels = c.arrow;
    width = height = pitch = kArrowSize;
    hotX = hotY = kArrowHotSpot;
    transparent = c.arrowTransparent;
  }
  if (width <= 0 || height <= 0 || pitch < width) {
    return -1;
  }
  // The old image is taken off the screen while its position and size are still in place, since
  // MouseHide refreshes the rectangle they give.
  bool showAgain = c.started && c.hidden == 0;
  if (showAgain) {
    MouseHide();
  }
  if (width != c.width || height != c.height) {
    // Two bytes per pixel. The new buffer is had before the old one is freed, so a failure leaves
    // the old shape and its animation as they were.
    auto* save = static_cast<uint16_t*>(MemAlloc(static_cast<size_t>(width) * height * 2));
    if (save == nullptr) {
      if (showAgain) {
        MouseShow();
      }
      return -1;
    }
    MemFree(c.save);
    c.save = save;
  }
  c.image = pixels;
  c.width = width;
  c.height = height;
  c.pitch = pitch;
  c.transparent = transparent;
  StopAnimation(c);
  // Shifts the corner by the difference of the hot spots: x 100 with hotX 1 and a new hotX of 5
  // gives 96, and the hot spot stays at 101.
  c.x = c.x + c.hotX - hotX;
  c.y = c.y + c.hotY - hotY;
  c.hotX = hotX;
  c.hotY = hotY;
  KeepHotSpotOnScreen(c);
  if (showAgain) {
    MouseShow();
  }
  return 0;
}

int MouseSetAnimatedShape(const uint16_t* strip, int frameCount, int startFrame, int width,
                          int height, int hotX, int hotY, uint16_t transparent, uint32_t delayMs) {
  if (strip == nullptr || frameCount <= 0 || startFrame < 0 || startFrame >= frameCount ||
      width <= 0 || height <= 0) {
    return -1;
  }
  CursorState& c = Cursor();
  os::DisplayLock lock;
  const uint16_t* first = strip + static_cast<ptrdiff_t>(startFrame) * width * height;
  if (MouseSetShape(first, width, height, width, hotX, hotY, transparent) != 0) {
    return -1;
  }
  // Set only now, as MouseSetShape ends a running animation and clears strip.
  c.strip = strip;
  c.frameCount = frameCount;
  c.frame = startFrame;
  c.delayMs = delayMs;
  c.lastFrameMs = os::TickMs();
  InputAddBackgroundProcess(AnimationStep);
  return 0;
}

void MouseShow() {
  CursorState& c = Cursor();
  os::DisplayLock lock;
  if (!c.started) {
    return;
  }
  if (c.hidden != 0 && CursorBlitTransparentHook != nullptr) {
    // The screen under a hidden cursor already shows the windows.
    CursorBlitTransparentHook(c.image, c.pitch, c.height, 0, 0, c.width, c.height, c.x, c.y,
                              c.transparent);
  } else {
    // Windows and image are put together in the buffer and reach the screen in one blit. A cursor
    // already visible must take this way, or pixels of its earlier drawing would stay where the
    // image is transparent.
    RefreshUnderCursor(c.save);
    for (int row = 0; row < c.height; ++row) {
      const uint16_t* from = c.image + static_cast<ptrdiff_t>(row) * c.pitch;
      uint16_t* to = c.save + static_cast<ptrdiff_t>(row) * c.width;
      for (int column = 0; column < c.width; ++column) {
        if (from[column] != c.transparent) {
          to[column] = from[column];
        }
      }
    }
    if (CursorBlitHook != nullptr) {
      CursorBlitHook(c.save, c.width, c.height, 0, 0, c.width, c.height, c.x, c.y);
    }
  }
  c.hidden = 0;
}

void MouseHide() {
  CursorState& c = Cursor();
  os::DisplayLock lock;
  if (!c.started || c.hidden != 0) {
    return;
  }
  // Set before the refresh, which would otherwise draw the cursor again on top of the windows.
  c.hidden = 1;
  RefreshScreenRect(CursorRect(c));
}

void MouseUpdate() {
  if (ProgramActive == 0) {
    return;
  }
  CursorState& c = Cursor();
  os::DisplayLock lock;
  if (!c.started || c.hidden != 0) {
    return;
  }
  os::MouseSample sample;
  if (MouseReadState(&sample) == 0) {
    sample = {};
  }
  VcrFilterRealMouse(&sample, c.rawButtons);
  MouseApply(sample.dx, sample.dy, sample.buttons);
}

void MouseApply(int dx, int dy, int buttons) {
  CursorState& c = Cursor();
  os::DisplayLock lock;
  if (!c.started || c.hidden != 0) {
    return;
  }
  bool moved = dx != 0 || dy != 0;
  if (moved || buttons != c.rawButtons) {
    VcrRecordMouse(dx, dy, buttons);
  }
  // Only a fully idle mouse leaves early, dropping a leftover release bit. A button held without
  // motion goes on, because ButtonBits still has to set the held bit and time the repeats.
  if (!moved && buttons == c.rawButtons && buttons == 0) {
    c.buttons = 0;
    return;
  }
  c.rawButtons = buttons;
  int32_t previous = c.buttons;
  c.buttons = ButtonBits(previous, (buttons & os::kMouseLeft) != 0, kMouseLeftPressed,
                         kMouseLeftHeld, kMouseLeftReleased, &c.leftPressMs) |
              ButtonBits(previous, (buttons & os::kMouseRight) != 0, kMouseRightPressed,
                         kMouseRightHeld, kMouseRightReleased, &c.rightPressMs);
  if (!moved) {
    return;
  }
  Rect old = CursorRect(c);
  c.x = c.x + dx;
  c.y = c.y + dy;
  KeepHotSpotOnScreen(c);
  // The refresh of the old place draws the cursor at the new one when the two meet.
  RefreshScreenRect(old);
  // When the old place is clear of the new one, the refresh above did not reach the cursor. An
  // 8-pixel cursor moved from column 10 to 14 still overlaps and needs no second drawing.
  if (!RectsOverlap(old, CursorRect(c))) {
    MouseShow();
  }
}

void MouseGetPosition(int* x, int* y) {
  const CursorState& c = Cursor();
  *x = c.x + c.hotX;
  *y = c.y + c.hotY;
}

void MouseSetPosition(int x, int y) {
  CursorState& c = Cursor();
  os::DisplayLock lock;
  c.x = x - c.hotX;
  c.y = y - c.hotY;
  KeepHotSpotOnScreen(c);
}

int MouseGetButtons() { return Cursor().buttons; }

int MouseIsHidden() { return Cursor().hidden; }

int MouseIsInitialized() { return Cursor().started ? 1 : 0; }

void MouseGetRect(Rect* rect) { *rect = CursorRect(Cursor()); }

int MouseOverlaps(int left, int top, int right, int bottom) {
  return Cursor().started && RectsOverlap(CursorRect(Cursor()), {left, top, right, bottom}) ? 1 : 0;
}

int MouseHotSpotIn(int left, int top, int right, int bottom) {
  if (!Cursor().started) {
    return 0;
  }
  int x = 0;
  int y = 0;
  MouseGetPosition(&x, &y);
  return x >= left && x <= right && y >= top && y <= bottom ? 1 : 0;
}

void MouseReadButtonsNow(int* buttons) {
  // A playback's buttons are the replayed ones: the real device is not listened to meanwhile.
  if (VcrPlaying()) {
    *buttons = Cursor().rawButtons;
    return;
  }
  uint8_t raw = 0;
  // When the read fails, the press bits can stand in unshifted: 0x01 and 0x02 are also the raw
  // places of left and right.
  if (MouseReadButtonState(&raw) != 0) {
    *buttons = raw;
  } else {
    *buttons = MouseGetButtons() & (kMouseLeftPressed | kMouseRightPressed);
  }
}

}  // namespace platform
