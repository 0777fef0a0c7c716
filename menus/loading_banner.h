// What start-up shows over the product logo while the game loads.
#pragma once

namespace menus {

// Draws the menu banner and "Loading..." (font 1, white, centred in the window's full width,
// 20 rows from row 440) into the library window `window`, redraws it and hides the mouse.
// Does nothing for a window without pixels.
void DrawLoadingBanner(int window);

}  // namespace menus
