// Screenshots: the copy of the screen handed to the handler, the screenshot key, and the default
// bitmap writer's file, byte by byte.
#include "platform/screenshot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "platform/input.h"
#include "platform/keyboard.h"
#include "platform/mouse_cursor.h"
#include "platform/screen.h"
#include "platform/window_manager.h"
#include "tests/support/window_system_fixture.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Catches the picture that the screenshot code hands to its handler, compares it with the headless
// display, and checks the bitmap writer's file byte by byte. Capture is the handler: it copies the
// pixels into captured and counts its calls in captures, two globals that SetUp empties before
// each test. The bitmap tests pass pixels straight to ScreenshotWriteBmp inside an InFreshFolder,
// then read the file back with ReadFile, Le16 and Le32.
std::vector<uint16_t> captured;
int captures = 0;
int Capture(int width, int height, const uint16_t* pixels, const uint8_t* palette) {
  ++captures;
  EXPECT_NE(palette, nullptr);
  // Copied rather than pointed to, so the tests can look at the picture after the handler has
  // returned. Rows follow each other without a gap, so pixel x, y is at y * width + x.
  captured.assign(pixels, pixels + width * height);
  return 0;
}

class ScreenshotTest : public testing_support::WindowSystemTest {
 protected:
  // The fixture's own set-up comes first, since StartLibrary runs on the display it prepares.
  void SetUp() override {
    WindowSystemTest::SetUp();
    StartLibrary();
    captured.clear();
    captures = 0;
  }
};

TEST_F(ScreenshotTest, CopiesWhatTheWindowsAndTheCursorMakeWithoutTouchingTheScreen) {
  int id = WindowCreate(0, 20, 100, 50, 0x1234, 0);
  WindowDraw(id);
  const uint16_t cursor[4] = {0x0F0F, 0, 0, 0x0F0F};
  // The hot spot is 1, 1, so a mouse at 0, 30 puts the 2 x 2 shape on columns -1..0 and rows
  // 29..30. Only its right column is visible: the transparent 0 on row 29 and 0x0F0F on row 30.
  ASSERT_EQ(MouseSetShape(cursor, 2, 2, 2, 1, 1, 0), 0);
  MouseSetPosition(0, 30);  // the left column off the screen
  MouseShow();
  // Changed in the window but not yet on the screen: the copy is made from the windows.
  WindowFill(id, 0, 0, 100, 50, 0x2222);
  const std::vector<uint16_t> screenBefore = backend().pixels();
  // Kept to show that taking a screenshot leaves the blit hook as it found it.
  const ScreenBlitFunction screenBlit = ScreenBlitHook;

  TakeScreenshot(Capture);
  ASSERT_EQ(captures, 1);
  EXPECT_EQ(backend().pixels(), screenBefore);
  EXPECT_EQ(ScreenBlitHook, screenBlit);
  EXPECT_EQ(captured[40 * 640 + 20], 0x2222);
  EXPECT_EQ(captured[29 * 640 + 0], 0x2222) << "the cursor's transparent pixel shows the window";
  EXPECT_EQ(captured[30 * 640 + 0], 0x0F0F);
  // The window starts at row 20, so the corner shows the background.
  EXPECT_EQ(captured[0], 0);

  // The refresh brings the pending fill to the display; only now can the copy and the display be
  // equal.
  RefreshScreenRect(ScreenRect);
  TakeScreenshot(Capture);
  EXPECT_EQ(captured, backend().pixels()) << "the copy matches the refreshed screen";
}

TEST_F(ScreenshotTest, ScreenshotKeyCallsTheHandlerInsteadOfQueuing) {
  InputSetScreenshotHandler(kKeyAltC, Capture);
  InputAddKey(kKeyAltC);
  EXPECT_EQ(captures, 1);
  EXPECT_EQ(GetInput(), kInputNothing);
  // With -1 as the key no key press matches, so Alt+C is queued like any other key although a
  // handler is still set.
  InputSetScreenshotHandler(-1, Capture);
  InputAddKey(kKeyAltC);
  EXPECT_EQ(captures, 1);
  EXPECT_EQ(GetInput(), kKeyAltC);
}

// Runs a test in a folder of its own and goes back after.
class InFreshFolder {
 public:
  InFreshFolder() : previous_(fs::current_path()) {
    // The random number keeps test runs at the same time out of each other's folders.
    folder_ =
        fs::temp_directory_path() / ("qor2-screenshot-" + std::to_string(std::random_device{}()));
    fs::create_directories(folder_);
    fs::current_path(folder_);
  }
  ~InFreshFolder() {
    // Steps out before deleting, because some systems refuse to remove the current folder.
    fs::current_path(previous_);
    fs::remove_all(folder_);
  }

 private:
  fs::path previous_;
  fs::path folder_;
};

std::vector<uint8_t> ReadFile(const std::string& name) {
  // Binary mode keeps the bytes untranslated. A file that can't be opened gives an empty vector,
  // which fails the size checks.
  std::ifstream file(name, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

uint32_t Le32(const std::vector<uint8_t>& bytes, size_t at) {
  // The top byte is widened to unsigned before the shift, since 128 or more shifted by 24 would
  // run into the sign bit of an int. The caller makes sure that at + 3 is inside the data.
  return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
         static_cast<uint32_t>(bytes[at + 3]) << 24;
}

uint16_t Le16(const std::vector<uint8_t>& bytes, size_t at) {
  return static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

TEST_F(ScreenshotTest, WriteBmp_WritesTheNextFreeNumberWithPaddedRows) {
  InFreshFolder folder;
  // Number 0 is taken, so the writer has to go on to scr00001.bmp and leave this file's four bytes
  // alone.
  std::ofstream("scr00000.bmp") << "keep";
  uint8_t palette[768];
  // Entries 4 to 255 end up as the same grey. A grey pixel is equally near to all of them, and the
  // expected index 4 shows that the first one wins.
  for (int i = 0; i < 256; ++i) {
    palette[i * 3] = palette[i * 3 + 1] = palette[i * 3 + 2] = 32;
  }
  const uint8_t primaries[4][3] = {{0, 0, 0}, {63, 0, 0}, {0, 63, 0}, {0, 0, 63}};
  for (int i = 0; i < 4; ++i) {
    std::copy(primaries[i], primaries[i] + 3, palette + i * 3);
  }
  // Three pixels a row (one byte of padding), two rows; 565 pixels.
  const uint16_t pixels[6] = {0xF800, 0x07E0, 0x001F, 0x0000, 0x8410, 0xF000};
  ASSERT_EQ(ScreenshotWriteBmp(3, 2, pixels, palette), 0);

  EXPECT_EQ(ReadFile("scr00000.bmp"), (std::vector<uint8_t>{'k', 'e', 'e', 'p'}));
  std::vector<uint8_t> bmp = ReadFile("scr00001.bmp");
  // 14 bytes of file header, 40 of picture header and 256 * 4 of palette make 1078; two rows of 3
  // pixels padded to 4 add 8.
  ASSERT_EQ(bmp.size(), 1078u + 8u);
  EXPECT_EQ(bmp[0], 'B');
  EXPECT_EQ(bmp[1], 'M');
  const struct {
    size_t at;
    uint32_t value;
    int size;
  } fields[] = {{2, 1086, 4}, {6, 0, 2},  {8, 0, 2},  {10, 1078, 4}, {14, 40, 4},
                {18, 3, 4},   {22, 2, 4}, {26, 1, 2}, {28, 8, 2},    {30, 0, 4},
                {34, 0, 4},   {38, 0, 4}, {42, 0, 4}, {46, 0, 4},    {50, 0, 4}};
  for (const auto& field : fields) {
    EXPECT_EQ(field.size == 4 ? Le32(bmp, field.at) : Le16(bmp, field.at), field.value)
        << "at offset " << field.at;
  }
  // Palette entries: blue, green, red, 0, each 6-bit value shifted left by 2.
  EXPECT_EQ(std::vector<uint8_t>(bmp.begin() + 54 + 4, bmp.begin() + 54 + 8),
            (std::vector<uint8_t>{0, 0, 252, 0}));
  // Entry 3 is pure blue, 63 << 2 = 252, and blue is the first of its four bytes.
  EXPECT_EQ(std::vector<uint8_t>(bmp.begin() + 54 + 12, bmp.begin() + 54 + 16),
            (std::vector<uint8_t>{252, 0, 0, 0}));
  // Bottom row first, each padded to four bytes; every pixel the nearest palette entry.
  EXPECT_EQ(std::vector<uint8_t>(bmp.begin() + 1078, bmp.end()),
            (std::vector<uint8_t>{0, 4, 1, 0, 1, 2, 3, 0}));
}

TEST_F(ScreenshotTest, WriteBmp_FileSizeOfAFullScreen) {
  InFreshFolder folder;
  std::vector<uint16_t> pixels(640 * 480, 0);
  uint8_t palette[768] = {};
  ASSERT_EQ(ScreenshotWriteBmp(640, 480, pixels.data(), palette), 0);
  std::vector<uint8_t> bmp = ReadFile("scr00000.bmp");
  // 640 is a multiple of 4, so the rows need no padding: 307200 + 1078 = 308278 bytes.
  EXPECT_EQ(bmp.size(), 640u * 480u + 1078u);
  EXPECT_EQ(Le32(bmp, 2), 640u * 480u + 1078u);
}

}  // namespace
}  // namespace platform
