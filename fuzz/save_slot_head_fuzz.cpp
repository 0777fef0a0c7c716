// Feeds arbitrary bytes to the Save/Load menu's reader of a save's head: whatever they hold, the
// description comes out NUL-terminated within its field.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "menus/save_slot_scan.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  menus::SlotFile slot;
  menus::ReadSlotHead(data, size < menus::kSlotHeadBytes ? size : menus::kSlotHeadBytes, &slot);
  if (slot.description.back() != '\0' || (!slot.valid && slot.description[0] != '\0')) {
    std::abort();
  }
  return 0;
}
