// Screenshots: a copy of the whole screen as the windows and the cursor make it, handed to the
// screenshot handler; and the library's own handler, which writes it as an 8-bit bitmap file
// "scr%.5d.bmp" in the current folder.
#pragma once

#include <cstdint>

namespace platform {

// Called with the screen size, the copy (rows of `width` pixels) and the palette of 768 bytes of
// 6-bit red, green and blue. The answer is not used.
using ScreenshotHandler = int (*)(int width, int height, const uint16_t* pixels,
                                  const uint8_t* palette);

// Copies the screen and calls the handler; nothing happens when no memory can be had.
void TakeScreenshot(ScreenshotHandler handler);

// Writes the first free name from "scr00000.bmp" to "scr99999.bmp", never replacing a file. Each
// pixel becomes the nearest palette entry. 0, or -1 when every name is taken or the file cannot be
// written.
int ScreenshotWriteBmp(int width, int height, const uint16_t* pixels, const uint8_t* palette);

}  // namespace platform
