// The keyboard's device key codes for SDL's scancodes (which are the USB keyboard usage numbers).
#pragma once

#include <cstdint>

namespace os {

// The device key code (set-1 scan code, plus 128 for keys sent after 0xE0) of an SDL scancode, or
// 0 for a key the game has no use for, which is then never reported.
uint8_t DeviceKeyFromSdlScancode(int scancode);

}  // namespace os
