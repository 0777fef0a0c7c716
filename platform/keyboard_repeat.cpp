// The key-repeat table.
#include "platform/keyboard_repeat.h"

#include "os/ticks.h"
#include "platform/input.h"
#include "platform/keyboard.h"

namespace platform {
namespace {

constexpr uint32_t kFirstDelayMs = 500;
constexpr uint32_t kNextDelayMs = 80;

struct RepeatEntry {
  bool held = false;
  uint32_t lastMs = 0;  // the key-down or the last repeat
  uint16_t count = 0;   // repeats since the key went down
};

RepeatEntry (&Table())[256] {
  static RepeatEntry table[256];
  return table;
}

}  // namespace

void KeyRepeatClear() {
  for (RepeatEntry& entry : Table()) {
    entry = {};
  }
}

void KeyRepeatDown(uint8_t code) { Table()[code] = {true, os::TickMs(), 0}; }

void KeyRepeatUp(uint8_t code) { Table()[code].held = false; }

void KeyRepeatStep() {
  for (int code = 0; code < 256; ++code) {
    RepeatEntry& entry = Table()[code];
    if (!entry.held) {
      continue;
    }
    uint32_t delay = entry.count == 0 ? kFirstDelayMs : kNextDelayMs;
    if (ElapsedMs(entry.lastMs) > delay) {
      // The driver takes this as a new key-down and restarts the entry; it stays a repeat.
      uint16_t count = entry.count;
      KeyboardHandleKey({static_cast<uint8_t>(code), true});
      entry.lastMs = os::TickMs();
      entry.count = static_cast<uint16_t>(count + 1);
    }
  }
}

}  // namespace platform
