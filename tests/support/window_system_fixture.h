// A started window system on a fresh headless backend, for tests of the platform library and
// everything drawn through it. Each test gets a clean library, an active program and, as its
// current folder, a fresh one holding the plain test font as "font0.fon".
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "os/headless_backend.h"
#include "platform/rect_list.h"
#include "tests/support/temp_dir.h"

namespace testing_support {

// The reference for what the screen should show: every shown window painted from the bottom up
// over the background colour, without the cursor.
std::vector<uint16_t> PaintWindowsBackToFront();

class WindowSystemTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Installs a fresh headless backend with the given pixel format (the library is not started).
  os::HeadlessBackend& UseHeadless(os::PixelFormat format = os::kPixelFormat565);
  // Sets the title and starts the library with the screen; fails the test on a non-zero code.
  void StartLibrary(int flags = 0);
  // Writes the sample fonts into the folder and starts the library with them, sets the screen's
  // colours up and opens the sample resource file, in the screen's pixel format, as the only
  // resource file (closed again by TearDown).
  void StartWithSampleData();

  os::HeadlessBackend& backend() { return *backend_; }
  const std::filesystem::path& folder() const { return folder_->path(); }
  uint16_t ScreenPixel(int x, int y) const { return backend_->Pixel(x, y); }

 private:
  os::HeadlessBackend* backend_ = nullptr;
  std::unique_ptr<TempDir> folder_;
  std::unique_ptr<ScopedCurrentDir> inFolder_;
};

}  // namespace testing_support
