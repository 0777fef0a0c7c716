// Plays arbitrary bytes back as an input recording through a started library on the headless
// backend and a virtual clock: every event the reader takes is replayed into the keyboard driver,
// the mouse and the buttons of a window.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "os/headless_backend.h"
#include "os/ticks.h"
#include "platform/button.h"
#include "platform/file_database.h"
#include "platform/input.h"
#include "platform/input_recorder.h"
#include "platform/mouse_cursor.h"
#include "platform/program_entry.h"
#include "platform/screen.h"
#include "platform/window_manager.h"
#include "tools/font_writer.h"
#include "tools/palette_writer.h"

namespace {

os::VirtualClock& Clock() {
  static os::VirtualClock clock(100000);
  return clock;
}

std::filesystem::path& Folder() {
  static std::filesystem::path folder;
  return folder;
}

void RemoveFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(Folder(), ignored);
}

// The library, started once on a file database whose folder holds a plain font (the current
// folder stays, so that the fuzzer finds its corpus); the folder goes at exit, after the library
// has stopped.
bool StartOnce() {
  static const bool started = [] {
    const std::string unique = std::to_string(std::random_device()());
    Folder() = std::filesystem::temp_directory_path() / ("qor2-fuzz-recording-" + unique);
    std::filesystem::create_directories(Folder());
    std::atexit(RemoveFolder);
    tools::FontImage font;
    font.height = 8;
    font.spacing = 1;
    font.glyphs.assign(128, {5, std::vector<uint8_t>(40, 1)});
    std::string error;
    tools::WriteDataFile((Folder() / "font0.fon").string(), tools::BuildFontFile(font), &error);
    platform::DbInit(nullptr, "", Folder().c_str(), 0);
    os::SetTimeSource(&Clock());
    os::SetBackend(std::make_unique<os::HeadlessBackend>(os::kPixelFormat565));
    platform::ProgramActive = 1;
    platform::WindowSetTitle(("Q.O.R. recording fuzz " + unique).c_str());
    if (platform::WindowSystemInit(platform::ScreenInit, platform::ScreenRelease, 0) != 0) {
      return false;
    }
    platform::MouseShow();
    int window = platform::WindowCreate(100, 100, 200, 100, 0x0841, 0);
    platform::WindowDraw(window);
    platform::ButtonCreate(window, 10, 10, 50, 20, 1, 2, 3, 4, nullptr, nullptr, nullptr,
                           platform::kButtonToggle);
    return true;
  }();
  return started;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!StartOnce()) {
    return 0;
  }
  std::string error;
  if (!tools::WriteDataFile((Folder() / "fuzz.rec").string(), std::vector<uint8_t>(data, data + size),
                            &error) ||
      platform::VcrStartPlayback("fuzz.rec", 0, nullptr) != 0) {
    return 0;
  }
  for (int poll = 0; poll < 400 && platform::VcrPlaying(); ++poll) {
    platform::GetInput();
  }
  platform::VcrStop();
  platform::InputFlush();
  return 0;
}
