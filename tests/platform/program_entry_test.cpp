// Program entry: argument splitting, refusal of a second copy, debug output, and the window
// procedure's reaction to activation and repaint.
#include "platform/program_entry.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "os/process.h"
#include "platform/debug_output.h"
#include "platform/screen.h"
#include "platform/window_manager.h"
#include "tests/support/window_system_fixture.h"

namespace platform {
namespace {

std::vector<std::string> Words(const char* commandLine) {
  ArgList list;
  EXPECT_EQ(SplitCommandLine(&list, commandLine), 1);
  std::vector<std::string> words(list.items, list.items + list.count);
  FreeArgList(&list);
  return words;
}

TEST(SplitCommandLine, SplitsAtWhiteSpaceWithoutQuoting) {
  const std::string program = os::ModuleFileName();
  struct Case {
    const char* line;
    std::vector<std::string> words;
  };
  const Case cases[] = {
      {"", {}},
      {"   ", {}},
      {"a  b", {"a", "b"}},
      {"\ta\r\nb\v", {"a", "b"}},
      {"\"C:\\My Games\\q.sav\" -x", {"\"C:\\My", "Games\\q.sav\"", "-x"}},
      {"one", {"one"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> expected = {program};
    expected.insert(expected.end(), c.words.begin(), c.words.end());
    EXPECT_EQ(Words(c.line), expected) << "'" << c.line << "'";
  }
  ArgList list;
  SplitCommandLine(&list, "x y");
  FreeArgList(&list);
  EXPECT_EQ(list.count, 0);
  EXPECT_EQ(list.items, nullptr);
}

std::string lastDebugText;
int CaptureDebug(const char* text) {
  lastDebugText = text;
  return static_cast<int>(lastDebugText.size());
}

TEST(DebugPrintf, GoesToTheHookOrNowhere) {
  DebugOutputHook = nullptr;
  EXPECT_EQ(DebugPrintf("lost %d", 1), -1);
  DebugOutputHook = CaptureDebug;
  EXPECT_EQ(DebugPrintf("value %d", 42), 8);
  EXPECT_EQ(lastDebugText, "value 42");
  std::string longText(1000, 'x');
  EXPECT_EQ(DebugPrintf("%s", longText.c_str()), 255) << "cut to the 256-byte buffer";
  DebugOutputHook = nullptr;
}

// Two real processes: the first holds the program's locks inside its game main; the second
// must end at once, successfully and without entering its game main.
TEST(PlatformMain, SecondCopyEndsAtOnceWithoutRunningTheGame) {
  namespace fs = std::filesystem;
  fs::path folder = fs::temp_directory_path() / ("qor2-probe-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" + std::to_string(std::rand()));
  fs::create_directories(folder);
  fs::path firstMarker = folder / "first", secondMarker = folder / "second", release = folder / "release";
  std::string probe = INSTANCE_PROBE;
  std::string first = "PROBE_MARKER='" + firstMarker.string() + "' PROBE_RELEASE='" + release.string() +
                      "' '" + probe + "' &";
  ASSERT_EQ(std::system(first.c_str()), 0);
  for (int i = 0; i < 500 && !fs::exists(firstMarker); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_TRUE(fs::exists(firstMarker)) << "the first copy never started its game";

  std::string second = "PROBE_MARKER='" + secondMarker.string() + "' '" + probe + "'";
  int status = std::system(second.c_str());
  std::ofstream(release) << "go\n";
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 3) << "the second copy's entry answers 0 (refused)";
  EXPECT_FALSE(fs::exists(secondMarker)) << "the second copy ran its game";

  // Once the first copy has ended, a new copy runs.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  for (int i = 0; i < 50; ++i) {
    if (std::system(second.c_str()) == 0) {
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_TRUE(fs::exists(secondMarker));
  fs::remove_all(folder);
}

class WindowProcedureTest : public testing_support::WindowSystemTest {};

TEST_F(WindowProcedureTest, DeactivationStopsBlitsAndActivationRedrawsTheScreen) {
  StartLibrary();
  int id = WindowCreate(100, 100, 50, 40, 0x1234, 0);
  ASSERT_GT(id, 0);

  DispatchWindowEvent({os::WindowEventType::Deactivate, {}});
  EXPECT_EQ(ProgramActive, 0);
  WindowDraw(id);
  EXPECT_EQ(ScreenPixel(120, 120), 0) << "nothing reaches the display while inactive";

  DispatchWindowEvent({os::WindowEventType::Activate, {}});
  EXPECT_EQ(ProgramActive, 1);
  EXPECT_EQ(ScreenPixel(120, 120), 0x1234) << "the whole screen was redrawn from the windows";
  EXPECT_EQ(ScreenPixel(99, 120), 0);
}

TEST_F(WindowProcedureTest, ExposeRedrawsTheArea) {
  StartLibrary();
  int id = WindowCreate(0, 0, 640, 480, 0x0F0F, 0);
  // Drawn into the buffer but never refreshed: only an expose puts it on the display.
  EXPECT_EQ(ScreenPixel(10, 10), 0);
  ASSERT_GT(id, 0);
  backend().PushWindowEvent({os::WindowEventType::Expose, {0, 0, 19, 19}});
  PumpWindowEvents();
  EXPECT_EQ(ScreenPixel(10, 10), 0x0F0F);
  EXPECT_EQ(ScreenPixel(20, 20), 0);
}

}  // namespace
}  // namespace platform
