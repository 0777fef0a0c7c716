// The sample set's picture of the mission report, "ENDGAME1": a night sky over a planet's rim,
// with room for the objective, the table of teams and the result that the game types over it.
// (The report's OK button and its plate are the dialogs' "HELPBUP_", "HELPBDN_" and "HELPBOVL".)
#pragma once

#include <cstdint>
#include <vector>

#include "tools/resource_writer.h"

namespace tools {

// Adds "ENDGAME1" with its own palette `palette` (768 bytes, 0 to 255).
void AddSampleMissionReport(ResourceFileWriter* file, const std::vector<uint8_t>& palette);

}  // namespace tools
