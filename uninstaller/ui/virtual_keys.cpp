// Device key codes are the PC keyboard's set-1 scan codes, + 128 for the extended keys.
#include "uninstaller/ui/virtual_keys.h"

namespace uninstaller::ui {
namespace {

// The letters in the order of their scan codes along the three rows of the keyboard.
constexpr struct {
  uint8_t first;
  const char* letters;
} kLetterRows[] = {{0x10, "QWERTYUIOP"}, {0x1E, "ASDFGHJKL"}, {0x2C, "ZXCVBNM"}};

}  // namespace

int VirtualKeyOf(uint8_t deviceCode) {
  switch (deviceCode) {
    case 0x01:
      return kVkEscape;
    case 0x0F:
      return kVkTab;
    case 0x1C:
    case 0x9C:
      return kVkReturn;
    case 0x2A:
    case 0x36:
      return kVkShift;
    case 0x1D:
    case 0x9D:
      return kVkControl;
    case 0x38:
    case 0xB8:
      return kVkMenu;
    case 0x39:
      return kVkSpace;
    case 0xC7:
      return kVkHome;
    case 0xC8:
      return kVkUp;
    case 0xCF:
      return kVkEnd;
    case 0xD0:
      return kVkDown;
    case 0xD3:
      return kVkDelete;
    default:
      break;
  }
  for (const auto& row : kLetterRows) {
    for (int i = 0; row.letters[i] != '\0'; ++i) {
      if (deviceCode == row.first + i) {
        return row.letters[i];
      }
    }
  }
  return 0;
}

}  // namespace uninstaller::ui
