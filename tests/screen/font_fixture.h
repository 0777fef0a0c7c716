// The plain test font as font 0, current, for tests of text drawing that need no window system:
// every character, the space and the hyphen included, is a solid block 5 pixels wide and 10 high
// with 1 pixel of spacing (6 in all), but "M" and "W" 7 wide.
#pragma once

#include <gtest/gtest.h>

#include "platform/file_database.h"
#include "platform/text.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_font.h"

namespace screen::test_support {

class FontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::DbResetModule();
    ASSERT_EQ(platform::DbOpenDefault(), 0);
    folder_.Write("font0.fon", testing_support::TestFontFile());
    WriteMoreFonts();
    ASSERT_EQ(platform::TextInit(), 0);
  }
  void TearDown() override {
    platform::TextExit();
    platform::DbResetModule();
  }
  // Subclasses write further "font%d.fon" files here.
  virtual void WriteMoreFonts() {}

  testing_support::TempDir folder_;
  testing_support::ScopedCurrentDir inFolder_{folder_.path()};
};

}  // namespace screen::test_support
