// Starting the colour module for the window system.
#include "platform/window_colors.h"

#include <cstdint>
#include <cstring>

#include "platform/color_palette.h"
#include "platform/guarded_memory.h"
#include "platform/window_file_hooks.h"

namespace platform {

// Without its palette file the tables are rebuilt from the current palette with no entry left
// out: a zeroed block of the library's memory holds that palette in 8-bit components and, behind
// it, the empty exclusion mask.
int WindowSystemStartColors() {
  ColorSetFileHooks(FileHookOpen, FileHookRead, FileHookClose);
  ColorSetMemoryHooks(MemAlloc, MemRealloc, MemFree);
  if (ColorInit() != 0) {
    return 0;
  }
  constexpr size_t kBlockSize = 1536;
  auto* block = static_cast<uint8_t*>(MemAlloc(kBlockSize));
  if (block == nullptr) {
    return -1;
  }
  std::memset(block, 0, kBlockSize);
  const uint8_t* palette = ColorGetTablePalette();
  for (int i = 0; i < 768; ++i) {
    block[i] = static_cast<uint8_t>(palette[i] << 2);
  }
  ColorBuildTables(block, block + 768);
  MemFree(block);
  return 0;
}

}  // namespace platform
