// Screen capture and the default bitmap writer.
#include "platform/screenshot.h"

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <vector>

#include "os/display_lock.h"
#include "platform/byte_order.h"
#include "platform/color_palette.h"
#include "platform/guarded_memory.h"
#include "platform/screen.h"
#include "platform/window_manager.h"

namespace platform {
namespace {

constexpr int kMaxScreenshots = 100000;
constexpr uint32_t kHeaderBytes = 54;
constexpr uint32_t kPaletteBytes = 1024;
constexpr uint32_t kPixelOffset = kHeaderBytes + kPaletteBytes;  // 1078

uint16_t* captureBuffer = nullptr;

// Stands in for the screen blits during a capture: the rectangle goes into the capture buffer at
// its screen position.
void ScreenshotCapture(const uint16_t* pixels, int pitch, int bufferHeight, int sourceX,
                       int sourceY, int width, int height, int destinationX, int destinationY) {
  const int screenWidth = ScreenRect.Width();
  if (!ScreenClipBlit(pitch, bufferHeight, screenWidth, ScreenRect.Height(), &sourceX, &sourceY,
                      &width, &height, &destinationX, &destinationY)) {
    return;
  }
  for (int row = 0; row < height; ++row) {
    std::memcpy(
        captureBuffer + static_cast<ptrdiff_t>(destinationY + row) * screenWidth + destinationX,
        pixels + static_cast<ptrdiff_t>(sourceY + row) * pitch + sourceX,
        static_cast<size_t>(width) * sizeof(uint16_t));
  }
}

// A channel of a 16-bit pixel as 8 bits.
int Channel(uint16_t pixel, uint16_t mask) {
  if (mask == 0) {
    return 0;
  }
  int shift = 0;
  while (((mask >> shift) & 1) == 0) {
    ++shift;
  }
  int max = mask >> shift;
  return ((pixel & mask) >> shift) * 255 / max;
}

// Maps each 16-bit pixel to the nearest palette colour, remembering the answers.
class NearestColour {
 public:
  explicit NearestColour(const uint8_t* palette) : palette_(palette), known_(65536, -1) {
    ScreenGetPixelMasks(&red_, &green_, &blue_);
  }

  uint8_t operator()(uint16_t pixel) {
    int& index = known_[pixel];
    if (index < 0) {
      int r = Channel(pixel, red_), g = Channel(pixel, green_), b = Channel(pixel, blue_);
      int best = 0;
      long bestDistance = -1;
      for (int i = 0; i < 256; ++i) {
        long dr = r - (palette_[i * 3] << 2), dg = g - (palette_[i * 3 + 1] << 2),
             db = b - (palette_[i * 3 + 2] << 2);
        long distance = dr * dr + dg * dg + db * db;
        if (bestDistance < 0 || distance < bestDistance) {
          best = i;
          bestDistance = distance;
        }
      }
      index = best;
    }
    return static_cast<uint8_t>(index);
  }

 private:
  const uint8_t* palette_;
  std::vector<int> known_;
  uint16_t red_ = 0, green_ = 0, blue_ = 0;
};

// Creates the first free numbered file; null when all are taken or one cannot be created.
std::FILE* CreateNumberedFile() {
  char name[32];
  for (int number = 0; number < kMaxScreenshots; ++number) {
    std::snprintf(name, sizeof name, "scr%.5d.bmp", number);
    // "x": create only, so an existing file is never replaced.
    if (std::FILE* file = std::fopen(name, "wbx")) {
      return file;
    }
    if (errno != EEXIST) {
      return nullptr;
    }
  }
  return nullptr;
}

}  // namespace

void TakeScreenshot(ScreenshotHandler handler) {
  const size_t pixels = static_cast<size_t>(ScreenRect.Width()) * ScreenRect.Height();
  auto* buffer = static_cast<uint16_t*>(MemAlloc(pixels * sizeof(uint16_t)));
  if (buffer == nullptr) {
    return;
  }
  std::memset(buffer, 0, pixels * sizeof(uint16_t));
  {
    // The lock keeps the background thread's cursor out of the capture while the hooks point at it.
    os::DisplayLock lock;
    ScreenBlitFunction screenBlit = ScreenBlitHook;
    ScreenBlitFunction cursorBlit = CursorBlitHook;
    ScreenBlitTransparentFunction cursorBlitTransparent = CursorBlitTransparentHook;
    captureBuffer = buffer;
    ScreenBlitHook = ScreenshotCapture;
    CursorBlitHook = ScreenshotCapture;
    CursorBlitTransparentHook = nullptr;  // the cursor is then composed, opaque, into the copy
    RefreshScreenRect(ScreenRect);
    ScreenBlitHook = screenBlit;
    CursorBlitHook = cursorBlit;
    CursorBlitTransparentHook = cursorBlitTransparent;
    captureBuffer = nullptr;
  }
  if (handler != nullptr) {
    handler(ScreenRect.Width(), ScreenRect.Height(), buffer, ColorGetDisplayedPalette());
  }
  MemFree(buffer);
}

int ScreenshotWriteBmp(int width, int height, const uint16_t* pixels, const uint8_t* palette) {
  if (width <= 0 || height <= 0 || pixels == nullptr || palette == nullptr) {
    return -1;
  }
  // Rows are padded to whole 4-byte words, as the format requires (640 needs no padding).
  const uint32_t stride = (static_cast<uint32_t>(width) + 3) & ~3u;
  std::vector<uint8_t> bytes;
  bytes.reserve(kPixelOffset + static_cast<size_t>(stride) * height);
  bytes.push_back('B');
  bytes.push_back('M');
  AppendLe32(&bytes, kPixelOffset + stride * static_cast<uint32_t>(height));
  AppendLe16(&bytes, 0);
  AppendLe16(&bytes, 0);
  AppendLe32(&bytes, kPixelOffset);
  AppendLe32(&bytes, 40);  // the size of the header from here
  AppendLe32(&bytes, static_cast<uint32_t>(width));
  AppendLe32(&bytes, static_cast<uint32_t>(height));
  AppendLe16(&bytes, 1);  // planes
  AppendLe16(&bytes, 8);  // bits per pixel
  for (int field = 0; field < 6; ++field) {
    AppendLe32(&bytes, 0);  // compression, image size, resolutions, colours used and important
  }
  for (int i = 0; i < 256; ++i) {
    bytes.push_back(static_cast<uint8_t>(palette[i * 3 + 2] << 2));
    bytes.push_back(static_cast<uint8_t>(palette[i * 3 + 1] << 2));
    bytes.push_back(static_cast<uint8_t>(palette[i * 3] << 2));
    bytes.push_back(0);
  }
  NearestColour nearest(palette);
  for (int y = height - 1; y >= 0; --y) {
    const uint16_t* row = pixels + static_cast<ptrdiff_t>(y) * width;
    for (int x = 0; x < width; ++x) {
      bytes.push_back(nearest(row[x]));
    }
    bytes.resize(bytes.size() + (stride - static_cast<uint32_t>(width)), 0);
  }
  std::FILE* file = CreateNumberedFile();
  if (file == nullptr) {
    return -1;
  }
  bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  written = std::fflush(file) == 0 && written;
  written = std::fclose(file) == 0 && written;
  return written ? 0 : -1;
}

}  // namespace platform
