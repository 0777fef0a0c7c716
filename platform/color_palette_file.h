// Reading the palette file "color.pal" (its layout is in color_palette.h), apart from computing
// the tables a short file lacks, so that the reading can be checked and fuzzed on its own.
#pragma once

#include "platform/color_palette.h"
#include "platform/color_palette_tables.h"

namespace platform {

// How much of the file was there, each part whole.
enum class ColorFileParts {
  None,     // not even the palette: the file is damaged
  Palette,  // the palette and used mask
  Inverse,  // and the inverse table
  All,      // and, behind the marker, the intensity, mix and multiply tables
};

// Reads the file through `read` (which answers 1 when the whole item was read) into `out`: an
// entry with a value above 63 is not in use and reads as black. Parts the file does not hold whole
// are left as they were in `out`.
ColorFileParts ColorReadPaletteFile(ColorReadFunction read, int handle, ColorTableSet* out);

}  // namespace platform
