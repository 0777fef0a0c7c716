// The sounds of the sample data set, synthesised here: interface sounds and unit sounds of
// distinct pitches, one looped engine sound with an intro, and a music track of 20 s.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/resource_writer.h"

namespace tools {

// The file the music resource "MENU_MSC" names, written beside the resource files.
constexpr const char* kSampleMusicFileName = "MENU.ACM";

// Adds the sound resources and the music file-name text to a resource file.
void AddSampleSounds(ResourceFileWriter* file);

// The music track as a compressed stream: 20 s of 22,050 Hz stereo.
std::vector<uint8_t> BuildSampleMusic();

}  // namespace tools
