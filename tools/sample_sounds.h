// The sounds of the sample data set, synthesised here: interface sounds of distinct pitches, the
// sample units' engines (looped behind an intro), shots and explosions, and music of our own: a
// menu track, a game track, win and lose stings and two music tags. Every music and tag id names
// its file; only some of the files are written, so the game meets tracks it cannot open.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/resource_writer.h"

namespace tools {

// The file the music resource "MENU_MSC" names, written beside the resource files.
constexpr const char* kSampleMusicFileName = "MENU.ACM";

// Adds the sound resources and the music and tag file-name texts to a resource file.
void AddSampleSounds(ResourceFileWriter* file);

// The menu track as a compressed stream: 20 s of 22,050 Hz stereo.
std::vector<uint8_t> BuildSampleMusic();

struct SampleMusicFile {
  std::string name;
  std::vector<uint8_t> bytes;
};
// Every music and tag file of the set, the menu track among them.
std::vector<SampleMusicFile> BuildSampleMusicFiles();

}  // namespace tools
