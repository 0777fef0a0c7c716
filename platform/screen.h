// The display: the 640x480 16-bit screen through the backend, its pixel format, the 256-entry
// screen palette, and the blits that put rectangles of 16-bit pixels on it. Everything else
// draws into window buffers in memory; only this module touches the display.
#pragma once

#include <cstdint>

#include "platform/rect_list.h"

namespace platform {

// The bounds of the display, 0, 0, 639, 479 once the screen is set up.
extern Rect ScreenRect;

// The screen-blit form: the width x height rectangle at (sourceX, sourceY) of a buffer whose rows
// are `pitch` pixels apart and which has `bufferHeight` rows goes to (destinationX, destinationY).
using ScreenBlitFunction = void (*)(const uint16_t* pixels, int pitch, int bufferHeight, int sourceX,
                                   int sourceY, int width, int height, int destinationX,
                                   int destinationY);
using ScreenBlitTransparentFunction = void (*)(const uint16_t* pixels, int pitch, int bufferHeight,
                                               int sourceX, int sourceY, int width, int height,
                                               int destinationX, int destinationY,
                                               uint16_t transparent);

// The library's three ways onto the display; the screenshot code swaps them for one refresh.
extern ScreenBlitFunction ScreenBlitHook;
extern ScreenBlitFunction CursorBlitHook;
extern ScreenBlitTransparentFunction CursorBlitTransparentHook;

// Video start and stop callbacks of the window system: 0 or -1.
int ScreenInit();
int ScreenRelease();  // harmless when the screen is not set up
int ScreenSetMode(int width, int height, int bitsPerPixel);

// Palette colours are 6-bit components (0 to 63), red, green, blue. In 16-bit mode each setter
// stores pixel values and redraws the whole screen once.
void ScreenSetPaletteEntry(int index, int red, int green, int blue);
void ScreenSetPaletteRange(const uint8_t* rgb, int first, int count);
void ScreenSetPalette(const uint8_t* rgb);
// 768 bytes read back from the pixel values; null while the screen is not set up.
const uint8_t* ScreenGetPalette();
// The pixel value of palette entry `index` (0 to 255).
uint16_t ScreenPalettePixel(int index);

// Clipped to the display and to the source buffer; skipped while the program is inactive.
void ScreenBlit(const uint16_t* pixels, int pitch, int bufferHeight, int sourceX, int sourceY,
                int width, int height, int destinationX, int destinationY);
// The same, leaving the display where the source holds `transparent`.
void ScreenBlitTransparent(const uint16_t* pixels, int pitch, int bufferHeight, int sourceX,
                           int sourceY, int width, int height, int destinationX, int destinationY,
                           uint16_t transparent);

// Narrows a blit to what lies inside both the source buffer (pitch x bufferHeight) and a display
// of the given size. Answers false when nothing is left.
bool ScreenClipBlit(int pitch, int bufferHeight, int displayWidth, int displayHeight, int* sourceX,
                    int* sourceY, int* width, int* height, int* destinationX, int* destinationY);

// The display's channel masks.
void ScreenGetPixelMasks(uint16_t* red, uint16_t* green, uint16_t* blue);

}  // namespace platform
