// The loading bar shown while a world loads: a progress bar under the world's minimap, which is
// uncovered from the left as loading advances. This is its column rule; the window itself
// stands on the widget classes of the game screen.
#pragma once

namespace core {

constexpr int kLoadBarMinimapSize = 112;  // the minimap is 112 x 112 pixels

// The minimap columns shown at `percent`: percent x 112 / 75, so the whole minimap shows from
// 75 percent on. Percent is held to 0 to 100 first: a negative one would copy a negative width.
int LoadBarColumns(int percent);

}  // namespace core
