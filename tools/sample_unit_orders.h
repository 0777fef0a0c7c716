// The sample set's pictures of the unit order pop-up and of a building's self-destruct window.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/resource_writer.h"

namespace tools {

// Adds the pop-up's button faces (over the file's colour table `colorTable`), and the
// self-destruct window with its buttons and its opening cover (the window with `palette`, 768
// bytes).
void AddSampleUnitOrders(ResourceFileWriter* file, int colorTable,
                         const std::vector<uint8_t>& palette);

}  // namespace tools
