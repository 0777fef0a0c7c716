// Start-up of the fonts from the font files in the current folder, the current font and its
// number, and the stop.
#include "platform/text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/file_database.h"
#include "tests/support/temp_dir.h"
#include "tools/font_writer.h"

namespace platform {
namespace {

using testing_support::ScopedCurrentDir;
using testing_support::TempDir;

// A font that tells itself by its height: number + 2 rows, one glyph "A" 3 pixels wide.
std::vector<uint8_t> NumberedFont(int number) {
  tools::FontImage font;
  font.height = number + 2;
  // The spacing counts into the advance: 3 + 1 = 4 pixels for one "A", 8 for two.
  font.spacing = 1;
  // Glyphs are found by character code, so the list must be one longer than 'A' for index 'A' to
  // exist.
  font.glyphs.resize('A' + 1);
  font.glyphs['A'].width = 3;
  font.glyphs['A'].ink.assign(static_cast<size_t>(3) * font.height, 1);
  return tools::BuildFontFile(font);
}

// Gives each test an empty current folder and a freshly opened file database, through which the
// font files are found. The fonts are stopped before the database is reset. TearDown calls
// TextExit even where the test already has, so a repeated stop has to be harmless.
class TextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DbResetModule();
    ASSERT_EQ(DbOpenDefault(), 0);
  }
  void TearDown() override {
    TextExit();
    DbResetModule();
  }
  void WriteFont(int number) { folder_.Write("font" + std::to_string(number) + ".fon", NumberedFont(number)); }

  TempDir folder_;
  // Declared after folder_, so the folder exists when it becomes current, and the old current
  // folder is back before folder_ is destroyed.
  ScopedCurrentDir inFolder_{folder_.path()};
};

TEST_F(TextTest, Init_SelectsTheFirstFontThatLoads) {
  struct Case {
    const char* what;
    std::vector<int> fonts;
    std::string font0;  // bytes of a damaged font 0, when not empty
    int answer;
    int number;
  };
  // The damaged fonts are built with an explicit length, because their bytes contain zeros at
  // which a plain literal would end.
  const Case cases[] = {
      {"only font 3", {3}, "", 0, 3},
      {"fonts 7 and 3", {7, 3}, "", 0, 3},
      {"none", {}, "", -1, -1},
      {"font 0 cut short", {5}, std::string("\x01\x00\x00\x00\x04\x00\x00", 7), 0, 5},
      {"font 0 with no glyphs", {5}, std::string(20, '\0'), 0, 5},
  };
  for (const Case& c : cases) {
    for (int number = 0; number < 10; ++number) {
      // Clears the fonts of the case before; removing a file that isn't there is no error.
      std::filesystem::remove(folder_.Path("font" + std::to_string(number) + ".fon"));
    }
    for (int number : c.fonts) {
      WriteFont(number);
    }
    // A damaged font 0 comes before the good font 5 in number, so TextInit has to step past it
    // instead of giving up.
    if (!c.font0.empty()) {
      folder_.Write("font0.fon", c.font0);
    }
    EXPECT_EQ(TextInit(), c.answer) << c.what;
    EXPECT_EQ(TextGetFontNumber(), c.number) << c.what;
    EXPECT_EQ(TextGetHeight(), c.number >= 0 ? c.number + 2 : 0) << c.what;
    TextExit();
  }
}

TEST_F(TextTest, SetFont_RecordsServedNumbersAndKeepsTheFontWhenTheNumberIsEmpty) {
  WriteFont(3);
  WriteFont(7);
  ASSERT_EQ(TextInit(), 0);
  TextSetFont(7);
  EXPECT_EQ(TextGetFontNumber(), 7);
  EXPECT_EQ(TextGetHeight(), 9);
  TextSetFont(12);
  EXPECT_EQ(TextGetFontNumber(), 7) << "no manager serves 12";
  TextSetFont(-1);
  EXPECT_EQ(TextGetFontNumber(), 7);
  // From here the number and the font part ways: the number reads 4 while the measures below still
  // come from font 7's glyph.
  TextSetFont(4);
  EXPECT_EQ(TextGetFontNumber(), 4) << "4 is served, though empty";
  EXPECT_EQ(TextGetHeight(), 9) << "font 7 stays";
  EXPECT_EQ(TextGetStringWidth("AA"), 8);
  EXPECT_EQ(TextGetCellWidth(), 4);
}

TEST_F(TextTest, ExitForgetsTheFontsAndTheManagerUntilTheNextInit) {
  WriteFont(3);
  ASSERT_EQ(TextInit(), 0);
  EXPECT_EQ(TextInit(), -1) << "the built-in manager serves 0 to 9 already";
  TextExit();
  EXPECT_EQ(TextGetFontNumber(), -1);
  EXPECT_EQ(TextGetStringWidth("A"), 0) << "nothing measures with freed glyphs";
  EXPECT_EQ(TextGetHeight(), 0);
  // A one-pixel target with a value of its own: had anything been drawn, it would hold 0x7777.
  uint16_t pixel = 5;
  TextDrawString(&pixel, "A", 10, 1, 0x7777);
  EXPECT_EQ(pixel, 5);
  // Works again because the stop also gave up the claim on numbers 0 to 9 that made the second
  // start fail above.
  EXPECT_EQ(TextInit(), 0);
  EXPECT_EQ(TextGetStringWidth("A"), 4);
}

}  // namespace
}  // namespace platform
