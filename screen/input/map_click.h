// A click on the map: it does what the square's cursor announced.
#pragma once

namespace screen {

// The click of this pass (GameMapInput().mouseFlags) at square (x, y). The cursor is worked out
// again for the square, so that a unit that died or moved since the cursor pass is never acted on.
void HandleMapClick(int x, int y);

}  // namespace screen
