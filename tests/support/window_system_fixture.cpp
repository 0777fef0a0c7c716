// The window-system fixture.
#include "tests/support/window_system_fixture.h"

#include <memory>
#include <string>

#include "core/resource_archive.h"
#include "core/resource_stream.h"
#include "core/resources.h"
#include "platform/guarded_memory.h"
#include "platform/program_entry.h"
#include "platform/screen.h"
#include "platform/window_manager.h"
#include "screen/screen_color.h"
#include "tests/support/test_font.h"
#include "tools/font_writer.h"
#include "tools/sample_resources.h"

namespace testing_support {

// Sets up and takes down the state a window-system test runs in, and paints a reference screen to
// compare the real one with. SetUp leaves a headless backend and a temporary current folder with
// one font, but does not start the library. A test does that itself with StartLibrary, or with
// StartWithSampleData, which also fills the global resource archive. TearDown runs the same steps
// whichever was chosen.
std::vector<uint16_t> PaintWindowsBackToFront() {
  std::vector<uint16_t> screen(640 * 480, 0);
  // Index 0 is left out; the zero fill above stands for the background.
  for (int i = 1; i < platform::WindowCount(); ++i) {
    const platform::WindowRecord* w = platform::WindowAtIndex(i);
    if ((w->flags & platform::kWindowHidden) != 0) {
      continue;
    }
    for (int y = 0; y < w->height; ++y) {
      for (int x = 0; x < w->width; ++x) {
        // Nothing is clipped here, so a shown window must lie wholly within 640 by 480.
        screen[(w->rect.top + y) * 640 + w->rect.left + x] = w->pixels[y * w->width + x];
      }
    }
  }
  return screen;
}

void WindowSystemTest::SetUp() {
  platform::MemResetHooks();
  platform::WindowSystemForgetTitle();
  platform::ProgramActive = 1;
  UseHeadless();
  folder_ = std::make_unique<TempDir>();
  folder_->Write("font0.fon", TestFontFile());
  inFolder_ = std::make_unique<ScopedCurrentDir>(folder_->path());
}

void WindowSystemTest::TearDown() {
  // The archive is global, so an empty one replaces it before the next test.
  core::Resources() = core::ResourceArchive();
  platform::WindowSystemExit();
  platform::ScreenRelease();
  platform::WindowSystemForgetTitle();
  platform::MemResetHooks();
  os::SetBackend(nullptr);
  // The current folder is left before the object that owns it is destroyed.
  inFolder_.reset();
  folder_.reset();
}

os::HeadlessBackend& WindowSystemTest::UseHeadless(os::PixelFormat format) {
  auto backend = std::make_unique<os::HeadlessBackend>(format);
  // The plain pointer is taken before the move, which leaves backend empty.
  backend_ = backend.get();
  os::SetBackend(std::move(backend));
  return *backend_;
}

void WindowSystemTest::StartLibrary(int flags) {
  platform::WindowSetTitle("Q.O.R. test");
  ASSERT_EQ(platform::WindowSystemInit(platform::ScreenInit, platform::ScreenRelease, flags), 0);
}

void WindowSystemTest::StartWithSampleData() {
  std::string error;
  ASSERT_TRUE(tools::WriteSampleFonts(folder().string(), &error)) << error;
  StartLibrary();
  screen::SetupHiColorFormat();
  core::PixelMasks masks{};
  platform::ScreenGetPixelMasks(&masks.red, &masks.green, &masks.blue);
  core::Resources() = core::ResourceArchive(masks);
  ASSERT_EQ(core::Resources().OpenFile(core::MakeMemoryResourceStream(tools::BuildSampleResourceFile())), 0);
}

}  // namespace testing_support
