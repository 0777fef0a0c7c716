// The sample data set: each writer of the data builder adds its files here.
#include "tools/sample_data.h"

#include <filesystem>
#include <system_error>

#include "tools/font_writer.h"
#include "tools/palette_writer.h"
#include "tools/sample_descriptions.h"
#include "tools/sample_resources.h"
#include "tools/sample_save.h"
#include "tools/sample_sounds.h"
#include "tools/sample_worlds.h"

namespace tools {

bool WriteSampleData(const std::string& folder, std::string* error) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    *error = "cannot create " + folder + ": " + ec.message();
    return false;
  }
  const std::vector<uint8_t> palette = GamePalette();
  if (!WriteDataFile(folder + "/color.pal", BuildPaletteFile(palette.data(), true), error)) {
    return false;
  }
  if (!WriteSampleFonts(folder, error) || !WriteSampleWorlds(folder, error)) {
    return false;
  }
  for (const SampleMusicFile& music : BuildSampleMusicFiles()) {
    if (!WriteDataFile(folder + "/" + music.name, music.bytes, error)) {
      return false;
    }
  }
  // The voices as espeak-ng speaks them, where it can be run.
  return WriteDataFile(folder + "/qor2.res", BuildSampleResourceFile(SpokenVoice), error) &&
         WriteSampleSaves(folder, error) && WriteSampleDescriptions(folder, error);
}

}  // namespace tools
