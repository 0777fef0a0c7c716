// The sample set's 28 mouse pointers: pictures of our own design in the game palette, outlined
// in near-black so that they read on dark and light ground.
#pragma once

#include "tools/resource_writer.h"

namespace tools {

// Adds the pointers as pictures over the file's colour table `colorTable` (the game palette).
void AddSampleCursors(ResourceFileWriter* file, int colorTable);

}  // namespace tools
