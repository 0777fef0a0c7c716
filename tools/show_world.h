// Draws a world file's terrain as the game's map view draws it, with the grid on, into a picture:
// for people who make worlds.
#pragma once

#include <string>

namespace tools {

// Reads the world file at `worldPath` and writes its whole map, at `squareSize` screen pixels a
// square (held to 4..32) and `tilt` degrees (held to 0..45), as a PPM picture to `imagePath`.
// False with `error` filled when the file is no world the game reads or the picture cannot be
// written.
bool ShowWorld(const std::string& worldPath, const std::string& imagePath, int squareSize, int tilt,
               std::string* error);

}  // namespace tools
