// SDL scancodes to device key codes. Scancodes are written as their USB keyboard usage numbers,
// which is what SDL's scancodes are.
#include "os/sdl_key_codes.h"

#include <gtest/gtest.h>

#include <map>

namespace os {
namespace {

// Checks the mapping from SDL scancodes to one-byte device codes in two ways: chosen keys against
// the codes expected of them, then the scancodes 0 to 511 against one another for clashes. Code 0
// means that a scancode has no device key, so the search for clashes passes over it.
TEST(SdlKeyCodes, MapsEveryKeyToItsScanCode) {
  struct Case {
    const char* key;
    int scancode;
    uint8_t code;
  };
  // Related keys differ by 0x80: Enter is 0x1C and keypad Enter 0x9C, left Ctrl 0x1D and right
  // Ctrl 0x9D, keypad 8 is 0x48 and Up 0xC8.
  const Case cases[] = {
      {"A", 4, 0x1E},           {"Z", 29, 0x2C},          {"1", 30, 0x02},
      {"0", 39, 0x0B},          {"Enter", 40, 0x1C},      {"Escape", 41, 0x01},
      {"Backspace", 42, 0x0E},  {"Tab", 43, 0x0F},        {"Space", 44, 0x39},
      {"Grave", 53, 0x29},      {"Caps Lock", 57, 0x3A},  {"F1", 58, 0x3B},
      {"F10", 67, 0x44},        {"F11", 68, 0x57},        {"F12", 69, 0x58},
      {"Print Screen", 70, 0xB7}, {"Scroll Lock", 71, 0x46}, {"Insert", 73, 0xD2},
      {"Home", 74, 0xC7},       {"Page Up", 75, 0xC9},    {"Delete", 76, 0xD3},
      {"End", 77, 0xCF},        {"Page Down", 78, 0xD1},  {"Right", 79, 0xCD},
      {"Left", 80, 0xCB},       {"Down", 81, 0xD0},       {"Up", 82, 0xC8},
      {"Num Lock", 83, 0x45},   {"keypad /", 84, 0xB5},   {"keypad *", 85, 0x37},
      {"keypad -", 86, 0x4A},   {"keypad +", 87, 0x4E},   {"keypad Enter", 88, 0x9C},
      {"keypad 1", 89, 0x4F},   {"keypad 8", 96, 0x48},   {"keypad 0", 98, 0x52},
      {"keypad .", 99, 0x53},   {"key left of Z", 100, 0x56}, {"ISO # key", 50, 0x2B},
      {"left Ctrl", 224, 0x1D}, {"left Shift", 225, 0x2A}, {"left Alt", 226, 0x38},
      {"right Ctrl", 228, 0x9D}, {"right Shift", 229, 0x36}, {"AltGr", 230, 0xB8},
      {"left Windows", 227, 0xDB}, {"Menu", 101, 0xDD},
      // Keys the game does not know are never reported.
      {"Pause", 72, 0},         {"Mute", 127, 0},         {"unknown", 0, 0},
      {"out of range", 600, 0}, {"negative", -1, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DeviceKeyFromSdlScancode(c.scancode), c.code) << c.key;
  }
}

TEST(SdlKeyCodes, NoTwoKeysShareACodeButTheTwoBackslashKeys) {
  std::map<uint8_t, int> owner;
  for (int scancode = 0; scancode < 512; ++scancode) {
    uint8_t code = DeviceKeyFromSdlScancode(scancode);
    if (code == 0) {
      continue;
    }
    // emplace leaves an existing entry as it is, so on a clash it->second is still the first
    // scancode with this code and the message can name both.
    auto [it, fresh] = owner.emplace(code, scancode);
    if (!fresh) {
      EXPECT_EQ(code, 0x2B) << "scancodes " << it->second << " and " << scancode;
    }
  }
  // Guards the loop itself: if every scancode gave 0, there would be no clash and nothing would
  // have been checked.
  EXPECT_GE(owner.size(), 100u);
}

}  // namespace
}  // namespace os
