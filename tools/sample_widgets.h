// The sample set's widget pictures: the factory menu's background with its buttons (captions in
// their up and down styles), the dialogs' plates that the game captions itself, scroll arrows with
// their disabled faces, a text field's frame, and the title picture with its water mask for the
// ripples.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/resource_writer.h"

namespace tools {

// Adds the pictures: those with a colour-table header over the file's table `colorTable`, those
// with their own palette with `palette` (768 bytes, 0 to 255, entry 0 black).
void AddSampleWidgets(ResourceFileWriter* file, int colorTable, const std::vector<uint8_t>& palette);

}  // namespace tools
