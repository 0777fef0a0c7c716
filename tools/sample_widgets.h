// The sample set's widget pictures: the factory menu's background with its buttons (captions in
// their up and down styles), the dialogs' plates that the game captions itself, scroll arrows with
// their disabled faces, a text field's frame, and the title picture with its water mask for the
// ripples.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/caption_font.h"
#include "tools/resource_writer.h"

namespace tools {

// The faces of the sample set's buttons.
enum class WidgetFace { kUp, kDown, kDisabled };

// A bevelled plate, raised when up, sunk when down, flat when disabled.
Canvas WidgetPlate(int width, int height, WidgetFace face);
// A 76 x 24 button plate without a caption, for the buttons that the game captions itself.
std::vector<uint8_t> BlankButtonFace(WidgetFace face, int colorTable);
// An 18 x 18 scroll arrow: a triangle pointing up or down on a small plate.
std::vector<uint8_t> ScrollArrowFace(bool up, WidgetFace face, int colorTable);

// Adds the pictures: those with a colour-table header over the file's table `colorTable`, those
// with their own palette with `palette` (768 bytes, 0 to 255, entry 0 black).
void AddSampleWidgets(ResourceFileWriter* file, int colorTable, const std::vector<uint8_t>& palette);

}  // namespace tools
