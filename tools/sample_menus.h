// The sample set's pictures of the front-end menus: the main and New Game menus with their water
// masks and buttons, the credits' clan pictures, the options, planet, setup and preferences
// screens with their buttons, toggles, slider arrows and knob, and the planet's pictures. The
// game captions the buttons itself; the backgrounds carry the labels a screen does not draw.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/resource_writer.h"

namespace tools {

// Adds the pictures: backgrounds and masks with their own palette `palette` (768 bytes), the
// others over the file's colour table `colorTable`.
void AddSampleFrontMenus(ResourceFileWriter* file, int colorTable,
                         const std::vector<uint8_t>& palette);

}  // namespace tools
