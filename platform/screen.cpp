// The screen module over the backend's display.
#include "platform/screen.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "os/backend.h"
#include "os/display_lock.h"
#include "platform/program_entry.h"
#include "platform/window_manager.h"

namespace platform {
namespace {

// Puts rectangles of 16-bit pixels on the backend's display and keeps a 256-colour palette as
// pixel values in the display's format. ScreenInit makes the window, opens the mode, whose channel
// masks decide how palette colours are packed and unpacked, and sets the blit hooks. Both public
// blits share one clipped, locked path and differ only in how a row is copied. The palette setters
// ignore calls until a mode is open.
constexpr int kPaletteSize = 256;

struct ChannelFormat {
  uint16_t mask = 0;
  int shift = 0;  // highest set bit of the mask minus 7
};

struct ScreenState {
  bool setUp = false;
  ChannelFormat red, green, blue;
  uint16_t palette[kPaletteSize] = {};
  uint8_t readBack[kPaletteSize * 3] = {};
};

ScreenState& State() {
  static ScreenState state;
  return state;
}

// A shift of the highest bit minus 7 lines bit 7 of an 8-bit component up with the top of the
// channel: mask 0xF800 gives 15 - 7 = 8, mask 0x001F gives 4 - 7 = -3. An empty mask gives -8, and
// components then come out as 0.
ChannelFormat FormatOf(uint16_t mask) {
  int highest = -1;
  for (int bit = 15; bit >= 0; --bit) {
    if ((mask >> bit) & 1) {
      highest = bit;
      break;
    }
  }
  return {mask, highest - 7};
}

// Widens six bits to eight, moves them to the channel and lets the mask drop the excess low bits.
// With mask 0xF800, 63 becomes 252, then 0xFC00, then 0xF800. Input above 63 wraps, so 64 counts
// as 0.
uint16_t Component(int sixBits, const ChannelFormat& format) {
  uint32_t c = static_cast<uint32_t>(sixBits & 0x3F) << 2;
  uint32_t placed = format.shift >= 0 ? c << format.shift : c >> -format.shift;
  return static_cast<uint16_t>(placed & format.mask);
}

// Undoes Component as far as the mask allows: 0xF800 comes back as 0xF8, then 62, not the 63 that
// went in. Storing 62 gives the same pixel again, so repeated saving and restoring loses no more.
int SixBitsOf(uint16_t pixel, const ChannelFormat& format) {
  uint32_t value = pixel & format.mask;
  uint32_t eightBits = format.shift >= 0 ? value >> format.shift : value << -format.shift;
  return static_cast<int>((eightBits & 0xFF) >> 2);
}

void StoreEntry(int index, int red, int green, int blue) {
  ScreenState& state = State();
  state.palette[index] = Component(red, state.red) | Component(green, state.green) |
                         Component(blue, state.blue);
}

template <typename CopyRow>
void Blit(const uint16_t* pixels, int pitch, int bufferHeight, int sourceX, int sourceY, int width,
          int height, int destinationX, int destinationY, CopyRow copyRow) {
  if (ProgramActive == 0 || pixels == nullptr) {
    return;
  }
  os::DisplayLock lock;
  // Checked again because the program may have become inactive while this call waited for the
  // lock.
  if (ProgramActive == 0) {
    return;
  }
  os::Backend& backend = os::GetBackend();
  int displayPitch = 0;
  uint16_t* display = backend.Framebuffer(&displayPitch);
  if (display == nullptr) {
    return;
  }
  int displayWidth = ScreenRect.right + 1;
  int displayHeight = ScreenRect.bottom + 1;
  if (!ScreenClipBlit(pitch, bufferHeight, displayWidth, displayHeight, &sourceX, &sourceY,
                      &width, &height, &destinationX, &destinationY)) {
    return;
  }
  const uint16_t* from = pixels + static_cast<ptrdiff_t>(sourceY) * pitch + sourceX;
  uint16_t* to = display + static_cast<ptrdiff_t>(destinationY) * displayPitch + destinationX;
  for (int row = 0; row < height; ++row) {
    copyRow(to, from, width);
    from += pitch;
    to += displayPitch;
  }
  // Rectangles include their last column and row, hence the minus 1.
  backend.MarkDirty({destinationX, destinationY, destinationX + width - 1, destinationY + height - 1});
}

void ForwardToScreenBlit(const uint16_t* pixels, int pitch, int bufferHeight, int sourceX,
                         int sourceY, int width, int height, int destinationX, int destinationY) {
  ScreenBlit(pixels, pitch, bufferHeight, sourceX, sourceY, width, height, destinationX,
             destinationY);
}

}  // namespace

bool ScreenClipBlit(int pitch, int bufferHeight, int displayWidth, int displayHeight, int* sourceX,
                    int* sourceY, int* width, int* height, int* destinationX, int* destinationY) {
  // The 64-bit copies keep the sums from overflowing on extreme arguments, and the caller's values
  // stay untouched when the answer is false.
  int64_t sx = *sourceX, sy = *sourceY, w = *width, h = *height, dx = *destinationX,
          dy = *destinationY;
  // Raises a negative start to 0, shortens the extent by as much and moves the start on the other
  // side along. Destination x -10 with source x 0 and width 50 becomes destination 0, source 10,
  // width 40.
  auto cutFront = [](int64_t* position, int64_t* other, int64_t* extent) {
    if (*position < 0) {
      *extent += *position;
      *other -= *position;
      *position = 0;
    }
  };
  // A cut can only raise the other side's start, so one already brought to 0 cannot turn negative
  // again.
  cutFront(&sx, &dx, &w);
  cutFront(&sy, &dy, &h);
  cutFront(&dx, &sx, &w);
  cutFront(&dy, &sy, &h);
  w = std::min({w, int64_t{pitch} - sx, int64_t{displayWidth} - dx});
  h = std::min({h, int64_t{bufferHeight} - sy, int64_t{displayHeight} - dy});
  if (w <= 0 || h <= 0) {
    return false;
  }
  *sourceX = static_cast<int>(sx);
  *sourceY = static_cast<int>(sy);
  *width = static_cast<int>(w);
  *height = static_cast<int>(h);
  *destinationX = static_cast<int>(dx);
  *destinationY = static_cast<int>(dy);
  return true;
}

Rect ScreenRect{0, 0, 639, 479};
ScreenBlitFunction ScreenBlitHook = nullptr;
ScreenBlitFunction CursorBlitHook = nullptr;
ScreenBlitTransparentFunction CursorBlitTransparentHook = nullptr;

// The mode is opened only once a main window exists, and the hooks are set last, so a failed start
// leaves them as they were.
int ScreenInit() {
  os::Backend& backend = os::GetBackend();
  if (!backend.HasMainWindow() && !backend.CreateMainWindow(ProgramTitle())) {
    return -1;
  }
  if (ScreenSetMode(640, 480, 16) != 0) {
    return -1;
  }
  ScreenRect = {0, 0, 639, 479};
  ScreenBlitHook = ForwardToScreenBlit;
  CursorBlitHook = ScreenBlit;
  CursorBlitTransparentHook = ScreenBlitTransparent;
  return 0;
}

int ScreenRelease() {
  ScreenState& state = State();
  if (!state.setUp) {
    return 0;
  }
  os::GetBackend().CloseDisplay();
  state.setUp = false;
  return 0;
}

int ScreenSetMode(int width, int height, int bitsPerPixel) {
  ScreenState& state = State();
  if (state.setUp) {
    uint8_t saved[kPaletteSize * 3];
    // Read back before the display is closed: decoding needs the old masks, and ScreenGetPalette
    // answers null after ScreenRelease.
    const uint8_t* palette = ScreenGetPalette();
    if (palette != nullptr) {
      std::memcpy(saved, palette, sizeof saved);
    }
    ScreenRelease();
    // Recurses only once, since ScreenRelease has cleared setUp. If reopening fails, the old
    // display is already closed and the screen stays not set up.
    int result = ScreenSetMode(width, height, bitsPerPixel);
    if (result == 0 && palette != nullptr) {
      ScreenSetPalette(saved);
    }
    return result;
  }
  os::PixelFormat format;
  if (!os::GetBackend().OpenDisplay(width, height, bitsPerPixel, &format)) {
    return -1;
  }
  state.red = FormatOf(format.red);
  state.green = FormatOf(format.green);
  state.blue = FormatOf(format.blue);
  state.setUp = true;
  return 0;
}

void ScreenSetPaletteEntry(int index, int red, int green, int blue) {
  if (index < 0 || index >= kPaletteSize || !State().setUp) {
    return;
  }
  StoreEntry(index, red, green, blue);
  RefreshScreenRect(ScreenRect);
}

void ScreenSetPaletteRange(const uint8_t* rgb, int first, int count) {
  // Comparing with kPaletteSize - count avoids an overflow in first + count. A range that runs
  // over is refused whole: first 250 with count 10 fails because 250 > 246.
  if (rgb == nullptr || first < 0 || count <= 0 || first > kPaletteSize - count || !State().setUp) {
    return;
  }
  for (int i = 0; i < count; ++i) {
    StoreEntry(first + i, rgb[i * 3], rgb[i * 3 + 1], rgb[i * 3 + 2]);
  }
  RefreshScreenRect(ScreenRect);
}

void ScreenSetPalette(const uint8_t* rgb) { ScreenSetPaletteRange(rgb, 0, kPaletteSize); }

// The next call overwrites the returned buffer, so a caller that keeps the colours must copy them.
const uint8_t* ScreenGetPalette() {
  ScreenState& state = State();
  if (!state.setUp) {
    return nullptr;
  }
  for (int i = 0; i < kPaletteSize; ++i) {
    state.readBack[i * 3] = static_cast<uint8_t>(SixBitsOf(state.palette[i], state.red));
    state.readBack[i * 3 + 1] = static_cast<uint8_t>(SixBitsOf(state.palette[i], state.green));
    state.readBack[i * 3 + 2] = static_cast<uint8_t>(SixBitsOf(state.palette[i], state.blue));
  }
  return state.readBack;
}

uint16_t ScreenPalettePixel(int index) {
  return index >= 0 && index < kPaletteSize ? State().palette[index] : 0;
}

void ScreenBlit(const uint16_t* pixels, int pitch, int bufferHeight, int sourceX, int sourceY,
                int width, int height, int destinationX, int destinationY) {
  Blit(pixels, pitch, bufferHeight, sourceX, sourceY, width, height, destinationX, destinationY,
       [](uint16_t* to, const uint16_t* from, int count) {
         std::memcpy(to, from, static_cast<size_t>(count) * sizeof(uint16_t));
       });
}

void ScreenBlitTransparent(const uint16_t* pixels, int pitch, int bufferHeight, int sourceX,
                           int sourceY, int width, int height, int destinationX, int destinationY,
                           uint16_t transparent) {
  Blit(pixels, pitch, bufferHeight, sourceX, sourceY, width, height, destinationX, destinationY,
       [transparent](uint16_t* to, const uint16_t* from, int count) {
         for (int i = 0; i < count; ++i) {
           if (from[i] != transparent) {
             to[i] = from[i];
           }
         }
       });
}

// The masks are 0 until a mode has been opened, and they outlive ScreenRelease.
void ScreenGetPixelMasks(uint16_t* red, uint16_t* green, uint16_t* blue) {
  const ScreenState& state = State();
  *red = state.red.mask;
  *green = state.green.mask;
  *blue = state.blue.mask;
}

}  // namespace platform
