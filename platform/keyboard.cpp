// The keyboard driver: device events to PC keyboard bytes, key state, lock keys and the raw ring.
#include "platform/keyboard.h"

#include <algorithm>
#include <cstring>

#include "platform/input_devices.h"
#include "platform/input_recorder.h"
#include "platform/keyboard_layouts.h"
#include "platform/keyboard_repeat.h"
#include "platform/keyboard_state.h"

namespace platform {
namespace {

constexpr int16_t kNone = -1;
constexpr uint8_t kPrefix = 0xE0;
constexpr uint8_t kBreakBit = 0x80;
constexpr int kCtrlBreakKey = 198;  // Ctrl+Break arrives as E0 46

// The keys the keyboard sends after an 0xE0 prefix, by device code: keypad Enter, right Ctrl,
// keypad /, right Alt, and the cursor block.
bool IsExtendedKey(uint8_t code) {
  switch (code) {
    case 0x9C: case 0x9D: case 0xB5: case 0xB8: case 0xC7: case 0xC8: case 0xC9:
    case 0xCB: case 0xCD: case 0xCF: case 0xD0: case 0xD1: case 0xD2: case 0xD3:
      return true;
    default:
      return false;
  }
}

// Device code to the byte sent to the driver. Extended keys keep their code here; the prefix is
// added and 128 taken off as they are sent. 255 is a key-up of key 127 and so goes nowhere.
struct ScanTable {
  uint8_t byte[256] = {};
  ScanTable() {
    auto identity = [this](int first, int last) {
      for (int code = first; code <= last; ++code) {
        byte[code] = static_cast<uint8_t>(code);
      }
    };
    identity(1, 83);
    // The key left of Z on European keyboards: the layouts give it < and >. (Left at 0 it would
    // have reached the driver as key number 0.)
    identity(86, 88);
    for (int code : {156, 157, 181, 184, 199, 200, 201, 203, 205, 207, 208, 209, 210, 211}) {
      byte[code] = static_cast<uint8_t>(code);
    }
    byte[183] = 84;  // Print Screen
    for (int code : {100, 101, 102, 112, 121, 123, 125, 141, 144, 145, 146, 147, 148, 149, 150,
                     151, 179, 219, 220, 221}) {
      byte[code] = 255;
    }
  }
};

const ScanTable& Scan() {
  static const ScanTable table;
  return table;
}

void Set(KeyCodeTable& table, int key, int plain, int shift, int leftAlt, int rightAlt, int ctrl) {
  table[key] = {static_cast<int16_t>(plain), static_cast<int16_t>(shift),
                static_cast<int16_t>(leftAlt), static_cast<int16_t>(rightAlt),
                static_cast<int16_t>(ctrl)};
}

KeyCodeTable MakeBaseTable() {
  KeyCodeTable table;
  table.fill({kNone, kNone, kNone, kNone, kNone});
  Set(table, 1, 27, 27, 27, 27, 27);
  const char shifted[] = "!@#$%^&*()";
  for (int i = 0; i < 10; ++i) {
    int digit = i < 9 ? '1' + i : '0';
    Set(table, 2 + i, digit, shifted[i], kNone, kNone, digit);
  }
  Set(table, 12, '-', '_', kNone, kNone, kNone);
  Set(table, 13, '=', '+', kNone, kNone, kNone);
  Set(table, 14, 8, 8, 8, 8, 127);
  Set(table, 15, 9, 9, 9, 9, 9);
  const struct {
    int firstKey;
    const char* letters;
  } rows[] = {{16, "qwertyuiop"}, {30, "asdfghjkl"}, {44, "zxcvbnm"}};
  for (const auto& row : rows) {
    for (int i = 0; row.letters[i] != '\0'; ++i) {
      int key = row.firstKey + i;
      char letter = row.letters[i];
      Set(table, key, letter, letter - 32, 256 + key, 256 + key, letter - 'a' + 1);
    }
  }
  Set(table, 26, '[', '{', kNone, kNone, kNone);
  Set(table, 27, ']', '}', kNone, kNone, kNone);
  Set(table, 28, 13, 13, 13, 13, 10);
  Set(table, 39, ';', ':', kNone, kNone, kNone);
  Set(table, 40, '\'', '"', kNone, kNone, kNone);
  Set(table, 41, '`', '~', kNone, kNone, kNone);
  Set(table, 43, '\\', '|', kNone, kNone, 192);
  Set(table, 51, ',', '<', kNone, kNone, kNone);
  Set(table, 52, '.', '>', kNone, kNone, kNone);
  Set(table, 53, '/', '?', kNone, kNone, kNone);
  Set(table, 55, '*', '*', kNone, kNone, kNone);
  Set(table, 57, ' ', ' ', ' ', ' ', ' ');
  for (int i = 0; i < 10; ++i) {  // F1 to F10
    Set(table, 59 + i, 315 + i, 340 + i, 360 + i, 360 + i, 350 + i);
  }
  Set(table, 87, 389, 391, 395, 395, 393);  // F11
  Set(table, 88, 390, 392, 396, 396, 394);  // F12
  // The keypad: plain is the cursor key, Shift the digit (Num Lock swaps the two).
  Set(table, 71, 327, '7', 407, 407, 375);
  Set(table, 72, 328, '8', 408, 408, 397);
  Set(table, 73, 329, '9', 409, 409, 388);
  Set(table, 74, '-', '-', 463, 463, 461);
  Set(table, 75, 331, '4', 411, 411, 371);
  Set(table, 76, 332, '5', 9999, 9999, 399);
  Set(table, 77, 333, '6', 413, 413, 372);
  Set(table, 78, '+', '+', 462, 462, 460);
  Set(table, 79, 335, '1', 415, 415, 373);
  Set(table, 80, 336, '2', 416, 416, 401);
  Set(table, 81, 337, '3', 417, 417, 374);
  Set(table, 82, 338, '0', 418, 418, 402);
  Set(table, 83, 339, '.', kNone, 419, 403);
  Set(table, 156, 13, 13, kNone, kNone, kNone);
  Set(table, 181, '/', '/', kNone, kNone, 3);
  // The cursor block gives the keypad's cursor codes whatever Shift and Num Lock say.
  const struct {
    int key;
    int keypadKey;
  } cursorKeys[] = {{199, 71}, {200, 72}, {201, 73}, {203, 75}, {205, 77},
                    {207, 79}, {208, 80}, {209, 81}, {210, 82}, {211, 83}};
  for (const auto& k : cursorKeys) {
    KeyCodes keypad = table[k.keypadKey];
    table[k.key] = {keypad.plain, keypad.plain, keypad.leftAlt, keypad.rightAlt, keypad.ctrl};
  }
  return table;
}

bool IsKeypadKey(uint8_t key) {
  return key == 55 || (key >= 71 && key <= 83) || key == 156 || key == 181;
}

// The keypad keys that carry a digit and a cursor code.
bool IsKeypadDigitKey(uint8_t key) {
  return (key >= 71 && key <= 73) || (key >= 75 && key <= 77) || (key >= 79 && key <= 83);
}

bool IsDown(const KeyboardState& state, int key) { return state.keyState[key] != 0; }

uint16_t EventFlags(const KeyboardState& state) {
  uint16_t flags = 0;
  if ((state.locks & kLockCapsFlag) != 0) flags |= kRawCaps;
  if ((state.locks & kLockNumFlag) != 0) flags |= kRawNum;
  if ((state.locks & kLockScrollFlag) != 0) flags |= kRawScroll;
  if (IsDown(state, kKeyLeftShift)) flags |= kRawLeftShift;
  if (IsDown(state, kKeyRightShift)) flags |= kRawRightShift;
  if (IsDown(state, 56)) flags |= kRawLeftAlt;
  if (IsDown(state, 184)) flags |= kRawRightAlt;
  if (IsDown(state, 29)) flags |= kRawLeftCtrl;
  if (IsDown(state, 157)) flags |= kRawRightCtrl;
  return flags;
}

void ApplyLockKey(KeyboardState& state, int key) {
  switch (key) {
    case 58:  // Caps Lock: only layout 0 turns it off again; the others take Shift for that
      if ((state.locks & kLockCapsFlag) == 0) {
        state.locks |= kLockCapsFlag;
      } else if (state.layout == 0) {
        state.locks &= static_cast<uint8_t>(~kLockCapsFlag);
      }
      break;
    case 69:
      state.locks ^= kLockNumFlag;
      break;
    case 70:
      state.locks ^= kLockScrollFlag;
      break;
    case kKeyLeftShift:
    case kKeyRightShift:
      if (state.layout != 0) {
        state.locks &= static_cast<uint8_t>(~kLockCapsFlag);
      }
      break;
    default:
      break;
  }
}

void ClearKeysAndRing(KeyboardState& state) {
  std::memset(state.keyState, 0, sizeof state.keyState);
  state.read = 0;
  state.write = 0;
}

}  // namespace

KeyboardState& Keyboard() {
  static KeyboardState state;
  return state;
}

const KeyCodeTable& BaseKeyCodeTable() {
  static const KeyCodeTable table = MakeBaseTable();
  return table;
}

uint8_t KeyboardScanByte(uint8_t deviceCode) { return Scan().byte[deviceCode]; }

int KeyboardInit() {
  KeyboardState& state = Keyboard();
  if (state.started) {
    return -1;
  }
  state.started = true;
  ClearKeysAndRing(state);
  state.prefixOffset = 0;
  KeyboardFlushDevice();
  KeyRepeatClear();
  // The lock keys start as the device reports them.
  state.locks = 0;
  uint8_t locks = os::GetBackend().LockKeys();
  if ((locks & os::kLockCaps) != 0) state.locks |= kLockCapsFlag;
  if ((locks & os::kLockNum) != 0) state.locks |= kLockNumFlag;
  if ((locks & os::kLockScroll) != 0) state.locks |= kLockScrollFlag;
  KeyboardSetLayout(0);
  return 0;
}

void KeyboardExit() { Keyboard().started = false; }

void KeyboardReset() {
  KeyboardState& state = Keyboard();
  if (state.started) {
    ClearKeysAndRing(state);
  }
  KeyboardFlushDevice();
  KeyRepeatClear();
}

void KeyboardHandleKey(const os::KeyEvent& event) {
  uint8_t byte = KeyboardScanByte(event.code);
  if (VcrIgnoresRealKey()) {
    return;
  }
  if (IsExtendedKey(event.code)) {
    KeyboardFeedByte(kPrefix);
    byte = static_cast<uint8_t>(byte - 128);
  }
  if (event.down) {
    KeyRepeatDown(event.code);
  } else {
    byte |= kBreakBit;
    KeyRepeatUp(event.code);
  }
  KeyboardFeedByte(byte);
}

void KeyboardFeedByte(uint8_t byte) {
  VcrRecordKeyByte(byte);
  KeyboardState& state = Keyboard();
  if (byte == kPrefix) {
    state.prefixOffset = 128;
    return;
  }
  int key = (byte & ~kBreakBit) + state.prefixOffset;
  uint8_t newState = (byte & kBreakBit) != 0 ? 0 : (IsDown(state, key) ? 2 : 1);
  state.keyState[key] = newState;
  if (newState != 0) {
    ApplyLockKey(state, key);
    int next = (state.write + 1) % kRawRingSize;
    if (next != state.read) {
      state.ring[state.write] = {static_cast<uint8_t>(key), EventFlags(state)};
      state.write = next;
    }
  }
  state.prefixOffset = 0;
  if (IsDown(state, kCtrlBreakKey)) {
    KeyboardReset();
  }
}

int KeyboardLookup(RawKeyEvent event) {
  KeyboardState& state = Keyboard();
  if (state.keypadDisabled && IsKeypadKey(event.key)) {
    return -1;
  }
  if (IsKeypadDigitKey(event.key) && (event.flags & (kRawLeftAlt | kRawRightAlt)) == 0 &&
      (event.flags & kRawNum) != 0) {
    event.flags = InvertShift(event.flags);
  }
  const KeyCodes& codes = state.table[event.key];
  if ((event.flags & (kRawLeftCtrl | kRawRightCtrl)) != 0) return codes.ctrl;
  if ((event.flags & kRawLeftAlt) != 0) return codes.leftAlt;
  if ((event.flags & kRawRightAlt) != 0) return codes.rightAlt;
  if ((event.flags & kRawShift) != 0) return codes.shift;
  return codes.plain;
}

void KeyboardEnableKeypad() { Keyboard().keypadDisabled = false; }

void KeyboardDisableKeypad() { Keyboard().keypadDisabled = true; }

}  // namespace platform
