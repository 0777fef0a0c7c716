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
#include "tests/support/temp_dir.h"
#include "tests/support/window_system_fixture.h"

namespace platform {
namespace {

std::vector<std::string> Words(const char* commandLine) {
  ArgList list;
  EXPECT_EQ(SplitCommandLine(&list, commandLine), 1);
  // The words are copied into strings here because FreeArgList() releases the list before they are
  // returned.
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
  // Item 0 is the program's own path, so even an empty line gives a list of one. Quotes neither
  // group nor vanish: the quoted path with a space in it splits into two words, each keeping its
  // quote mark.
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
  // Freeing also resets the count and the pointer, so the list reads as empty afterwards.
  FreeArgList(&list);
  EXPECT_EQ(list.count, 0);
  EXPECT_EQ(list.items, nullptr);
}

std::string lastDebugText;
// The returned length is what DebugPrintf() passes back to its caller: 8 for "value 42", and 255
// for the long text, whose last buffer byte goes to the terminator.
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
  // The hook is global and would otherwise stay set for the tests that follow.
  DebugOutputHook = nullptr;
}

// Two real processes: the first holds the program's locks inside its game main; the second
// must end at once, successfully and without entering its game main.
TEST(PlatformMain, SecondCopyEndsAtOnceWithoutRunningTheGame) {
  namespace fs = std::filesystem;
  // The seed and the random number keep the folders of separate runs apart, so that a marker left
  // by one run is not taken for another's.
  fs::path folder = fs::temp_directory_path() / ("qor2-probe-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" + std::to_string(std::rand()));
  fs::create_directories(folder);
  fs::path firstMarker = folder / "first", secondMarker = folder / "second", release = folder / "release";
  std::string probe = INSTANCE_PROBE;
  // The trailing & lets the shell return while the probe runs on, so a result of 0 says only that
  // the shell launched it. The marker file is the proof that its game main was reached.
  std::string first = "PROBE_MARKER='" + firstMarker.string() + "' PROBE_RELEASE='" + release.string() +
                      "' '" + probe + "' &";
  ASSERT_EQ(std::system(first.c_str()), 0);
  // Up to 500 waits of 10 ms allow about five seconds. Starting the second copy before the marker
  // appears could let it take the locks first.
  for (int i = 0; i < 500 && !fs::exists(firstMarker); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_TRUE(fs::exists(firstMarker)) << "the first copy never started its game";

  std::string second = "PROBE_MARKER='" + secondMarker.string() + "' '" + probe + "'";
  int status = std::system((second + " 2>'" + (folder / "said").string() + "'").c_str());
  // The temporary stream creates the file and closes it within this statement. It comes before the
  // checks, so the first copy is let go whatever they find.
  std::ofstream(release) << "go\n";
  EXPECT_TRUE(WIFEXITED(status));
  // The probe reports a refusal as status 3, which sets it apart from a game that ran (0) and from
  // the failure to get a lock (4) in the next test.
  EXPECT_EQ(WEXITSTATUS(status), 3) << "the second copy's entry answers 0 (refused)";
  EXPECT_FALSE(fs::exists(secondMarker)) << "the second copy ran its game";
  std::ifstream said(folder / "said");
  std::string line, more;
  EXPECT_TRUE(std::getline(said, line));
  EXPECT_NE(line.find("already running"), std::string::npos) << line;
  EXPECT_FALSE(std::getline(said, more)) << "one line only";

  // Once the first copy has ended, a new copy runs.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  // The first copy may need a moment to notice the release file and exit, and until then a new
  // copy is refused with a nonzero status. The loop therefore tries up to 50 times, 50 ms apart.
  for (int i = 0; i < 50; ++i) {
    if (std::system(second.c_str()) == 0) {
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_TRUE(fs::exists(secondMarker));
  fs::remove_all(folder);
}

// The probe in a private folder, with the lock folders given: an unusable one is passed over, and
// when none serves the entry fails loudly rather than passing for a second copy.
TEST(PlatformMain, UnusableLockFoldersArePassedOverAndNoneServingIsAFailure) {
  namespace fs = std::filesystem;
  testing_support::TempDir dir;
  // A plain file where a folder is expected; as TMPDIR it gives the second run a place that cannot
  // hold a lock.
  dir.Write("a file", "");
  const std::string marker = dir.Path("ran"), said = dir.Path("said");
  const std::string run = "PROBE_MARKER='" + marker + "' QOR2_LOCK_DIR='" + dir.Path("missing") +
                          "' '" + std::string(INSTANCE_PROBE) + "' 2>'" + said + "'";

  // QOR2_LOCK_DIR names a folder that does not exist, so the lock has to go to XDG_RUNTIME_DIR,
  // which is a real folder here. The empty "said" file shows that passing over the first one is
  // silent.
  int status = std::system(("XDG_RUNTIME_DIR='" + dir.path().string() + "' " + run).c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_TRUE(fs::exists(marker)) << "the game ran, its lock in the next folder";
  EXPECT_EQ(dir.Read("said"), "");

  // Without this the marker from the first run would make the later check fail even though no game
  // ran.
  fs::remove(marker);
  status = std::system(("XDG_RUNTIME_DIR= TMPDIR='" + dir.Path("a file") + "' " + run).c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 4) << status;
  EXPECT_FALSE(fs::exists(marker));
  // The message must name the folder that was tried, so that a user can see which setting to
  // change.
  EXPECT_NE(dir.Read("said").find(dir.Path("missing")), std::string::npos) << dir.Read("said");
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

  // No WindowDraw() follows, so the colour can reach the display only through the redraw that
  // activation causes. Pixel (99, 120) lies one column left of the window and must stay 0.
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
  // The area includes its edges, so it covers 0..19 both ways: (10, 10) is repainted while (20,
  // 20) keeps its old 0, although the window covers both. The event is queued here and takes
  // effect when PumpWindowEvents() runs.
  backend().PushWindowEvent({os::WindowEventType::Expose, {0, 0, 19, 19}});
  PumpWindowEvents();
  EXPECT_EQ(ScreenPixel(10, 10), 0x0F0F);
  EXPECT_EQ(ScreenPixel(20, 20), 0);
}

}  // namespace
}  // namespace platform
