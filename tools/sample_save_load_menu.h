// The sample set's pictures of the Save/Load menu: its background, the plate behind Quit and
// Save, the ten slots' up and down pictures with the labels the game writes on them, and the
// menu's button faces (the game captions them).
#pragma once

#include <cstdint>
#include <vector>

#include "tools/resource_writer.h"

namespace tools {

// Adds the pictures: the background with its own palette `palette` (768 bytes, 0 to 255), the
// others over the file's colour table `colorTable`.
void AddSampleSaveLoadMenu(ResourceFileWriter* file, int colorTable,
                           const std::vector<uint8_t>& palette);

}  // namespace tools
