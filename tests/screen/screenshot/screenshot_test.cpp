// The game's screenshot handler: the numbers it takes and leaves, what it never replaces, and the
// screenshot key through the input queue writing the screen as the first free file.
#include "screen/screenshot/screenshot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "platform/debug_output.h"
#include "platform/input.h"
#include "platform/window_manager.h"
#include "tests/screen/screenshot/pcx_decoder.h"
#include "tests/support/window_system_fixture.h"
#include "world/game_flow_services.h"

namespace screen {
namespace {

namespace fs = std::filesystem;

// Drives SaveScreenshot and then looks at the files left in the fixture's folder. Most tests call
// it directly with a 2 x 2 picture through Shoot; the last one installs it as the input queue's
// handler and injects the key. Its result is 0 even when no file could be written, so failures are
// seen only in the text it sends to the debug output, which RecordDebug gathers in debugLines.
// That list and the hook outlive a single test, so SetUp clears the one and installs the other,
// and TearDown removes the hook.
std::vector<std::string> debugLines;
int RecordDebug(const char* text) {
  debugLines.emplace_back(text);
  return 0;
}

class ScreenshotTest : public testing_support::WindowSystemTest {
 protected:
  // The hook goes in last, after the library has started and the list is empty, so start-up
  // messages cannot upset the tests that count lines.
  void SetUp() override {
    WindowSystemTest::SetUp();
    StartLibrary();
    debugLines.clear();
    platform::DebugOutputHook = RecordDebug;
  }
  // The hook and the key handler are global and are taken out while the window system is still up;
  // a later test would otherwise inherit them.
  void TearDown() override {
    platform::DebugOutputHook = nullptr;
    platform::InputSetScreenshotHandler(-1, nullptr);
    WindowSystemTest::TearDown();
  }

  // The stream is a temporary and closes at the end of the statement, so the file is complete on
  // return. Empty bytes still make a file.
  void Touch(const std::string& name, const std::string& bytes = "old") {
    std::ofstream(folder() / name, std::ios::binary) << bytes;
  }
  // A file that cannot be opened reads as an empty string, not as an error.
  std::string Read(const std::string& name) const {
    std::ifstream in(folder() / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // The screenshot files in the folder, in name order.
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder())) {
      const std::string name = entry.path().filename().string();
      // Three letters, four digits and ".PCX" make 11 characters. Only all-upper or all-lower
      // prefixes are counted.
      if (name.size() == 11 && (name.starts_with("QOR") || name.starts_with("qor"))) {
        names.push_back(name);
      }
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  void Shoot() {
    const uint16_t pixels[4] = {1, 2, 3, 4};
    const std::vector<uint8_t> palette(768, 0);
    EXPECT_EQ(SaveScreenshot(2, 2, pixels, palette.data()), 0);
  }
};

TEST_F(ScreenshotTest, TakesTheFirstNumberNoFileHasInAnyLetterCase) {
  struct Case {
    const char* name;
    std::vector<std::string> present;
    const char* written;
  };
  // The lowest free number is taken, not the one after the highest, so a gap is filled. In the
  // last case the extension differs, a letter stands among the digits, or there are five digits,
  // so none of the three uses up 0000.
  const Case cases[] = {
      {"none yet", {}, "QOR0000.PCX"},
      {"0000 to 0002", {"QOR0000.PCX", "QOR0001.PCX", "QOR0002.PCX"}, "QOR0003.PCX"},
      {"a gap at 0001", {"QOR0000.PCX", "QOR0002.PCX"}, "QOR0001.PCX"},
      {"lower-case names count", {"qor0000.pcx", "Qor0001.Pcx"}, "QOR0002.PCX"},
      {"other names do not", {"QOR0000.BMP", "QORX000.PCX", "QOR00000.PCX"}, "QOR0000.PCX"},
  };
  for (const Case& c : cases) {
    for (const fs::directory_entry& entry : fs::directory_iterator(folder())) {
      if (entry.path().filename() != "font0.fon") {
        fs::remove(entry.path());
      }
    }
    for (const std::string& name : c.present) {
      Touch(name);
    }
    Shoot();
    EXPECT_TRUE(fs::exists(folder() / c.written)) << c.name;
    for (const std::string& name : c.present) {
      EXPECT_EQ(Read(name), "old") << c.name << ": " << name << " is never replaced";
    }
    // Counts the whole folder, so a stray second file would show: with two files present there
    // must be four, those two, the new one and the font.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder()), fs::directory_iterator()),
              static_cast<long>(c.present.size()) + 2)
        << c.name << ": one file more beside the font";
  }
}

TEST_F(ScreenshotTest, WritesNothingOnceEveryNumberIsTaken) {
  for (int number = 0; number < kScreenshotNumbers; ++number) {
    char name[16];
    // Upper and lower case alternate, so the search must see both to find the numbers used up.
    // %4.4i pads with zeros: 7 gives 0007.
    std::snprintf(name, sizeof name, number % 2 == 0 ? "QOR%4.4i.PCX" : "qor%4.4i.pcx", number);
    Touch(name, "");
  }
  Shoot();
  EXPECT_EQ(Files().size(), static_cast<size_t>(kScreenshotNumbers));
  ASSERT_EQ(debugLines.size(), 1u);
  EXPECT_NE(debugLines[0].find("all taken"), std::string::npos) << debugLines[0];
}

TEST_F(ScreenshotTest, SomethingElseUnderTheNameTakesItsNumber) {
  // A folder with that name cannot be opened as a file, yet the next number is used without any
  // message.
  fs::create_directory(folder() / "QOR0000.PCX");
  Shoot();
  EXPECT_TRUE(fs::exists(folder() / "QOR0001.PCX"));
  EXPECT_TRUE(debugLines.empty());
}

// The program's folder as game flow gives it.
class FolderServices : public world::GameFlowServices {
 public:
  explicit FolderServices(std::string folder) : folder_(std::move(folder)) {}
  std::string ProgramFolder() override { return folder_; }

 private:
  std::string folder_;
};

TEST_F(ScreenshotTest, GoesToTheProgramFolderAndReportsAFileItCannotMake) {
  fs::create_directory(folder() / "game");
  // The folder carries its own closing slash, as the message expected below shows: "missing/" and
  // the file name.
  FolderServices inGame("game/");
  world::InstallServices<world::GameFlowServices>(&inGame);
  Shoot();
  EXPECT_TRUE(fs::exists(folder() / "game" / "QOR0000.PCX"));
  FolderServices missing("missing/");
  world::InstallServices<world::GameFlowServices>(&missing);
  Shoot();
  // Both service objects are locals, so they are uninstalled before the checks, where a failed
  // ASSERT would leave the test early and a dangling pointer behind.
  world::InstallServices<world::GameFlowServices>(nullptr);
  EXPECT_TRUE(Files().empty()) << "nothing in the current folder";
  ASSERT_EQ(debugLines.size(), 1u);
  EXPECT_NE(debugLines[0].find("missing/QOR0000.PCX"), std::string::npos) << debugLines[0];
}

TEST_F(ScreenshotTest, TheScreenshotKeyWritesTheScreenAsTheFirstFreeFile) {
  const int window = platform::WindowCreate(0, 0, 640, 480, 0, platform::kWindowNeverRaise);
  ASSERT_GT(window, 0);
  uint16_t* pixels = platform::WindowGetBuffer(window);
  for (int i = 0; i < 640 * 480; ++i) {
    // The left half is pure red; the right half is full blue with the row number from bit 5 up.
    // Row 479 is 7 x 64 + 31, so it overflows the six green bits: green is 31 and red 7.
    pixels[i] = static_cast<uint16_t>(i % 640 < 320 ? 0xF800 : 0x001F | (i / 640) << 5);
  }
  platform::WindowShow(window);
  platform::WindowDraw(window);
  platform::InputSetScreenshotHandler(kScreenshotKey, SaveScreenshot);
  // Alt+C.
  backend().InjectKey(0x38, true);
  // Alt goes down first and comes up last, so C is both pressed and released while Alt is held.
  backend().InjectKey(0x2E, true);
  backend().InjectKey(0x2E, false);
  backend().InjectKey(0x38, false);
  for (int pass = 0; pass < 4; ++pass) {
    EXPECT_EQ(platform::GetInput(), platform::kInputNothing) << "the key is not queued";
  }

  const std::string bytes = Read("QOR0000.PCX");
  DecodedPcx decoded;
  // Had no file been written, the bytes would be empty and the decoder would refuse them for being
  // shorter than a header.
  ASSERT_TRUE(DecodePcx(std::vector<uint8_t>(bytes.begin(), bytes.end()), &decoded));
  ASSERT_EQ(decoded.width, 640);
  ASSERT_EQ(decoded.height, 480);
  // Samples the first and last rows and columns and both sides of the colour edge between 319 and
  // 320, where a slip of one pixel would show.
  for (int y : {0, 100, 479}) {
    for (int x : {0, 319, 320, 639}) {
      const uint16_t p = ScreenPixel(x, y);
      const size_t at = (static_cast<size_t>(y) * 640 + x) * 3;
      EXPECT_EQ(decoded.rgb[at], (p >> 11) << 3) << x << ", " << y;
      EXPECT_EQ(decoded.rgb[at + 1], ((p >> 5) & 63) << 2) << x << ", " << y;
      EXPECT_EQ(decoded.rgb[at + 2], (p & 31) << 3) << x << ", " << y;
    }
  }
  // Fixes one real colour: the loop compares the file with the screen, and two black pictures
  // would agree as well.
  EXPECT_EQ(decoded.rgb[0], 248) << "the left half is red";
}

}  // namespace
}  // namespace screen
