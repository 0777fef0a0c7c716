// The game's screenshots: the screenshot key writes the whole screen as a PCX picture named
// "QOR0000.PCX", "QOR0001.PCX" and so on in the program's folder, under the first number that no
// file there has yet, whatever the letter case of its name.
#pragma once

#include <cstdint>

namespace screen {

constexpr int kScreenshotKey = 302;        // Alt+C
constexpr int kScreenshotNumbers = 10000;  // QOR0000 to QOR9999

// The screenshot handler: the screen's size, its pixels (rows `width` apart) and its palette of
// 768 bytes. Never replaces a file: each number is taken only by creating its file, and a write
// that fails removes what it made. When every number is taken, or a file cannot be made, nothing
// is written and the debug output says so. Always 0.
int SaveScreenshot(int width, int height, const uint16_t* pixels, const uint8_t* palette);

}  // namespace screen
