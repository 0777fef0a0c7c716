// The hourglass shown in place of the system's pointer while the uninstaller is busy.
#pragma once

#include "uninstaller/ui/canvas.h"

namespace uninstaller::ui {

// Draws the hourglass with its middle at `at`.
void DrawBusyCursor(Canvas& canvas, Point at);

}  // namespace uninstaller::ui
