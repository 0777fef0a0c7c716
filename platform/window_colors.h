// The window system's start of the colour module: its file hooks over the file layer, the
// library's memory, and tables rebuilt from the current palette when "color.pal" is missing.
#pragma once

namespace platform {

// 0, or -1 when the block for rebuilding the tables cannot be had.
int WindowSystemStartColors();

}  // namespace platform
