// The sample set's resource file "qor2.res": what the game reads before any game starts, in
// designs of our own (pictures with readable captions, texts, records, frame sets, sounds).
#pragma once

#include <cstdint>
#include <vector>

#include "tools/sample_voices.h"

namespace tools {

// The voices come from `speak`: synthesised tones unless the caller has them spoken.
std::vector<uint8_t> BuildSampleResourceFile(const VoiceSpeaker& speak = SyntheticVoice);

}  // namespace tools
