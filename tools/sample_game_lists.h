// The sample set's pictures of the menus that lead to a mission or scenario: the mission and
// scenario lists, the team set-up, the clan menu with its clan buttons and logos, the
// campaign mission list and the briefing. The game captions the buttons that have labels; the
// others carry their captions.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/resource_writer.h"

namespace tools {

// Adds the pictures: backgrounds with their own palette `palette` (768 bytes), the buttons,
// icons and logos over the file's colour table `colorTable`.
void AddSampleGameListMenus(ResourceFileWriter* file, int colorTable,
                            const std::vector<uint8_t>& palette);

}  // namespace tools
