// The sample set's resource file "qor2.res": what the game reads before any game starts, in
// designs of our own (pictures with readable captions, texts, records, frame sets, sounds).
#pragma once

#include <cstdint>
#include <vector>

namespace tools {

std::vector<uint8_t> BuildSampleResourceFile();

}  // namespace tools
