// A program folder for start-up tests on the headless backend: the sample fonts and resource file
// in a fresh current folder, a machine of ample memory and disk, and a start that answers the
// notice screen with a key (an input script), on a virtual clock so that the logos' waits pass at
// once. Start-up ends the process in some cases: such tests run it in a child process
// (EXPECT_EXIT), whose quit routine ReportAtExit tells what the start left behind.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "core/setting_keys.h"
#include "core/settings.h"
#include "game/program_start.h"
#include "os/headless_backend.h"
#include "os/process.h"
#include "os/ticks.h"
#include "os/trace.h"
#include "platform/input_script.h"
#include "platform/program_entry.h"
#include "tests/support/window_system_fixture.h"
#include "tools/font_writer.h"
#include "tools/sample_resources.h"

namespace game_test {

// The machine the start sees; read through the os/ queries the fixture installs.
struct Machine {
  uint64_t memoryBytes = 64ull << 20;
  std::optional<uint64_t> freeDiskBytes = 1ull << 30;
};

inline Machine& TheMachine() {
  static Machine machine;
  return machine;
}

// On stderr, once everything else of the end has run: the trace so far (from the file "trace" of
// the current folder), whether a window was made, the message boxes shown, and the setting and
// flag of the detailed graphics.
inline void ReportAtExit() {
  if (std::FILE* trace = std::fopen("trace", "r")) {
    char line[512];
    while (std::fgets(line, sizeof line, trace) != nullptr) {
      std::fputs(line, stderr);
    }
    std::fclose(trace);
  }
  const os::HeadlessBackend* backend = os::HeadlessBackendInUse();
  std::fprintf(stderr, "window=%d messages=%zu enhanced=%d low=%d\n",
               backend->HasMainWindow() ? 1 : 0, backend->messages().size(),
               core::GlobalSettings().GetSettingInt(core::SettingKey::enhanced_graphics),
               game::LowMemoryFlag());
}

class StartUpTest : public testing_support::WindowSystemTest {
 protected:
  void SetUp() override {
    WindowSystemTest::SetUp();
    std::string error;
    ASSERT_TRUE(tools::WriteSampleFonts(folder().string(), &error)) << error;
    WriteResourceFile();
    TheMachine() = {};
    os::SetPhysicalMemoryQuery([] { return TheMachine().memoryBytes; });
    os::SetFreeDiskQuery([](const std::string&) { return TheMachine().freeDiskBytes; });
  }
  void TearDown() override {
    os::SetPhysicalMemoryQuery(nullptr);
    os::SetFreeDiskQuery(nullptr);
    WindowSystemTest::TearDown();
  }

  void WriteResourceFile() {
    const std::vector<uint8_t> bytes = tools::BuildSampleResourceFile();
    std::FILE* file = std::fopen((folder() / "qor2.res").c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
  }

  // In a child process: the trace kept in the folder, ReportAtExit as the last quit routine, the
  // program's virtual clock (the background thread runs in step with it), and a key for the
  // notice screen.
  static void PrepareChild() {
    os::SetTraceFile("trace");
    platform::AddQuitRoutine(ReportAtExit);
    static os::SteppedClock* clock = new os::SteppedClock;
    os::SetTimeSource(clock);
    std::vector<platform::InputScriptStep> steps;
    std::string error;
    platform::ParseInputScript("trace picture 3307 60000\nkey 32\n", &steps, &error);
    platform::StartInputScript(steps);
  }
};

}  // namespace game_test
