// The keyboard driver: each device key event is re-expressed as the byte stream of a PC keyboard
// (scan-code set 1, 0xE0 before the extended keys), and a driver in the style of a PC BIOS keeps
// the state of every key, the lock keys and the modifiers, queues each key-down with its modifier
// state, and translates it on request through the current layout into a key code: the character
// for a character key, 256 plus the extended code for function, cursor, keypad and Alt keys.
#pragma once

#include <cstdint>

#include "os/backend.h"

namespace platform {

// Key codes that the library itself acts on.
constexpr int kKeyEnter = 13;
constexpr int kKeyEscape = 27;
constexpr int kKeyUp = 328;  // menus follow the four arrow keys
constexpr int kKeyLeft = 331;
constexpr int kKeyRight = 333;
constexpr int kKeyDown = 336;
constexpr int kKeyAltP = 281;  // the default pause key
constexpr int kKeyAltC = 302;  // the default screenshot key

// 0, or -1 when already started. Takes the lock keys that are on from the device, sets layout 0.
int KeyboardInit();
void KeyboardExit();
// Forgets every key held and every queued key; also empties the device buffer and the repeat table.
void KeyboardReset();

// One device key event into the driver (from the input poll and its key repeat).
void KeyboardHandleKey(const os::KeyEvent& event);
// One PC keyboard byte into the driver.
void KeyboardFeedByte(uint8_t byte);
// The next key code, or -1 when none is queued, the key gives no code or a dead key waits for
// the key it combines with.
int KeyboardGetKey();

// The keypad keys translate from the start; disabled, they give no code at all.
void KeyboardEnableKeypad();
void KeyboardDisableKeypad();

// The byte a device key code is sent to the driver as: 0 for codes the driver does not know.
uint8_t KeyboardScanByte(uint8_t deviceCode);

}  // namespace platform
