// The window system's file hooks: the open-mode table, and the palette file read through them
// when the library starts in the game's folder.
#include "platform/window_file_hooks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/color_palette.h"
#include "platform/window_manager.h"
#include "tests/support/window_system_fixture.h"
#include "tools/palette_writer.h"

namespace platform {
namespace {

// Checks how open flags turn into C file mode strings, and what the palette file does to the
// default colours at start-up. The mode test needs no library. The two palette tests run in the
// fixture's folder and differ in whether color.pal is written there; this has to happen before
// StartLibrary, which reads it.
TEST(FileHookModeText, FollowsTheOpenFlags) {
  struct Case {
    int flags;
    const char* mode;
  };
  // Where flags clash, write wins over append and text wins over untranslated; with neither text
  // nor untranslated the mode has no suffix.
  const Case cases[] = {
      {0, "r"},
      {kFileHookUntranslated, "rb"},
      {kFileHookText, "rt"},
      {kFileHookWrite | kFileHookUntranslated, "wb"},
      {kFileHookAppend | kFileHookText, "at"},
      {kFileHookWrite | kFileHookAppend, "w"},
      {kFileHookText | kFileHookUntranslated, "rt"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FileHookModeText(c.flags), c.mode) << c.flags;
  }
  // No file is open, so both calls must refuse the handle; the read has to do so before it touches
  // its null buffer.
  EXPECT_EQ(FileHookRead(3, nullptr, 1), -1);
  EXPECT_EQ(FileHookClose(-1), -1);
}

// The fixture's current folder is the game's folder here.
class PaletteAtStartTest : public testing_support::WindowSystemTest {};

TEST_F(PaletteAtStartTest, DefaultColoursComeFromThePaletteFileInTheCurrentFolder) {
  std::vector<uint8_t> palette = tools::GamePalette();
  std::string error;
  ASSERT_TRUE(tools::WriteDataFile("color.pal", tools::BuildPaletteFile(palette.data(), true), &error)) << error;
  StartLibrary();
  EXPECT_EQ(WindowDefaultColour(0), ColorFromRGB555(0x294A));
  EXPECT_NE(ColorToRGB555(WindowDefaultColour(1)), ColorToRGB555(WindowDefaultColour(2)))
      << "light and dark bevel differ with a real palette";
}

TEST_F(PaletteAtStartTest, WithoutThePaletteFileTheTablesAreRebuiltAndStartUpGoesOn) {
  const std::vector<uint8_t> black(768, 0);
  // Set before the start, so the rebuilt tables come from a known palette in which no entry is
  // nearer to a colour than entry 0.
  ColorSetTablePalette(black.data());
  StartLibrary();
  EXPECT_TRUE(WindowSystemStarted());
  EXPECT_EQ(WindowDefaultColour(0), 0) << "an all-black palette maps every colour to entry 0";
}

}  // namespace
}  // namespace platform
