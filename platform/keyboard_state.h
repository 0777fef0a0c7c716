// The keyboard driver's state and its key tables, shared by the driver and the layouts.
#pragma once

#include <array>
#include <cstdint>

namespace platform {

// The codes of one key number in the five states, -1 for none.
struct KeyCodes {
  int16_t plain;
  int16_t shift;
  int16_t leftAlt;
  int16_t rightAlt;
  int16_t ctrl;
};
using KeyCodeTable = std::array<KeyCodes, 256>;

// A key-down with the lock and modifier state at that moment.
struct RawKeyEvent {
  uint8_t key;
  uint16_t flags;
};
constexpr uint16_t kRawCaps = 0x001;
constexpr uint16_t kRawNum = 0x002;
constexpr uint16_t kRawScroll = 0x004;
constexpr uint16_t kRawLeftShift = 0x008;
constexpr uint16_t kRawRightShift = 0x010;
constexpr uint16_t kRawLeftAlt = 0x020;
constexpr uint16_t kRawRightAlt = 0x040;
constexpr uint16_t kRawLeftCtrl = 0x080;
constexpr uint16_t kRawRightCtrl = 0x100;
constexpr uint16_t kRawShift = kRawLeftShift | kRawRightShift;

// Key numbers: the set-1 scan code, plus 128 after an 0xE0 prefix.
constexpr uint8_t kKeyLeftShift = 42;
constexpr uint8_t kKeyRightShift = 54;

// The raw ring holds at most 63 events: it is full when write + 1 meets read.
constexpr int kRawRingSize = 64;

struct KeyboardState {
  bool started = false;
  uint8_t keyState[256] = {};  // 0 up, 1 down, 2 held and repeating
  int prefixOffset = 0;        // 128 after an 0xE0 byte
  uint8_t locks = 0;           // kLockNumFlag, kLockCapsFlag, kLockScrollFlag
  RawKeyEvent ring[kRawRingSize] = {};
  int read = 0;
  int write = 0;
  int layout = 0;
  bool keypadDisabled = false;
  KeyCodeTable table = {};
};

constexpr uint8_t kLockNumFlag = 0x01;
constexpr uint8_t kLockCapsFlag = 0x02;
constexpr uint8_t kLockScrollFlag = 0x04;

KeyboardState& Keyboard();

// The key table of layout 0.
const KeyCodeTable& BaseKeyCodeTable();

// The code of an event through the current key table, by the first state that applies: Ctrl,
// left Alt, right Alt, Shift, plain. Keypad keys give -1 while the keypad is disabled, and Num
// Lock inverts Shift on the keypad's digit keys unless Alt is down.
int KeyboardLookup(RawKeyEvent event);

// An event with Shift inverted: either Shift bit lost, or left Shift gained.
inline uint16_t InvertShift(uint16_t flags) {
  return (flags & kRawShift) != 0 ? static_cast<uint16_t>(flags & ~kRawShift)
                                  : static_cast<uint16_t>(flags | kRawLeftShift);
}

}  // namespace platform
