// Key codes as the old window system numbered them (its virtual keys), which the forms' key
// handlers compare with, and their translation from the device's key codes.
#pragma once

#include <cstdint>

namespace uninstaller::ui {

constexpr int kVkTab = 9;
constexpr int kVkReturn = 13;
constexpr int kVkShift = 16;
constexpr int kVkControl = 17;
constexpr int kVkMenu = 18;  // Alt
constexpr int kVkEscape = 27;
constexpr int kVkSpace = 32;
constexpr int kVkEnd = 35;
constexpr int kVkHome = 36;
constexpr int kVkUp = 38;
constexpr int kVkDown = 40;
constexpr int kVkDelete = 46;
// Letters are their capitals: 'A' is 65.

// The virtual key of a device key code (os::KeyEvent), or 0 for a key the forms do not use.
int VirtualKeyOf(uint8_t deviceCode);

}  // namespace uninstaller::ui
