// The window-system fixture.
#include "tests/support/window_system_fixture.h"

#include <memory>

#include "platform/guarded_memory.h"
#include "platform/program_entry.h"
#include "platform/screen.h"
#include "platform/window_manager.h"
#include "platform/window_system_parts.h"

namespace testing_support {

void WindowSystemTest::SetUp() {
  platform::ResetWindowSystemParts();
  platform::MemResetHooks();
  platform::WindowSystemForgetTitle();
  platform::ProgramActive = 1;
  UseHeadless();
}

void WindowSystemTest::TearDown() {
  platform::WindowSystemExit();
  platform::ScreenRelease();
  platform::WindowSystemForgetTitle();
  platform::ResetWindowSystemParts();
  platform::MemResetHooks();
  os::SetBackend(nullptr);
}

os::HeadlessBackend& WindowSystemTest::UseHeadless(os::PixelFormat format) {
  auto backend = std::make_unique<os::HeadlessBackend>(format);
  backend_ = backend.get();
  os::SetBackend(std::move(backend));
  return *backend_;
}

void WindowSystemTest::StartLibrary(int flags) {
  platform::WindowSetTitle("Q.O.R. test");
  ASSERT_EQ(platform::WindowSystemInit(platform::ScreenInit, platform::ScreenRelease, flags), 0);
}

}  // namespace testing_support
