// The sample set's game screen pictures: the frame picture of each layout (metal pieces over the
// edges where the frame shows, wells where the panes show, a hole where the map shows), the
// control buttons of the three picture sets in every layout's size (plates the game writes its
// captions on; the camera slots and the minimap filter carry their own marks), the editor's
// player and clan buttons, and the message log's icons.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/caption_font.h"
#include "tools/resource_writer.h"

namespace tools {

// The frame picture of a layout, 640 x 480 palette indexes; `turnPlay` adds the piece around End
// Turn.
Canvas SampleFramePicture(int layout, bool turnPlay);

// Adds the pictures: the buttons over the file's colour table `colorTable`, the frames with
// `palette` (768 bytes, 0 to 255).
void AddSampleGameScreen(ResourceFileWriter* file, int colorTable,
                         const std::vector<uint8_t>& palette);

}  // namespace tools
