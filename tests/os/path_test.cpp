// Library names become native paths, found without regard to letter case.
#include "os/path.h"

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

namespace {

using testing_support::ScopedCurrentDir;
using testing_support::TempDir;

// Checks how names with backslashes, drive letters and any letter case become paths spelled as on
// disk. Each test first writes files of known spelling into a temporary folder. Relative names are
// looked up from the current folder, so the first test moves there.
TEST(NativePath, ResolvesEachPartIgnoringCase) {
  TempDir dir;
  dir.Write("Data/Fonts/Font1.FON", "f");
  dir.Write("Data/qor2.ini", "i");
  dir.Write("Twice/a.txt", "lower");
  dir.Write("Twice/A.TXT", "upper");
  ScopedCurrentDir here(dir.path());
  struct Case {
    const char* name;
    const char* expected;
  };
  // A part found on disk takes the spelling it has there, and a missing part stays as given. With
  // both a.txt and A.TXT present, the exact match wins for a.txt.
  const Case cases[] = {
      {"Data\\Fonts\\Font1.FON", "Data/Fonts/Font1.FON"},
      {"data\\fonts\\font1.fon", "Data/Fonts/Font1.FON"},
      {"C:DATA\\FONTS\\FONT1.FON", "Data/Fonts/Font1.FON"},
      {"DATA/QOR2.INI", "Data/qor2.ini"},
      {".\\data\\..\\DATA\\qor2.ini", "./Data/../Data/qor2.ini"},
      {"data\\fonts\\new.fon", "Data/Fonts/new.fon"},
      {"data\\missing\\font1.fon", "Data/missing/font1.fon"},
      {"twice\\a.txt", "Twice/a.txt"},
      {"twice\\A.txt", "Twice/A.TXT"},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(os::NativePath(c.name), c.expected) << c.name;
  }
}

TEST(NativePath, AbsolutePathsAndDriveLetters) {
  TempDir dir;
  dir.Write("Saves/Save1.DTA", "s");
  std::string root = dir.path().string();
  EXPECT_EQ(os::NativePath(root + "/SAVES/save1.dta"), root + "/Saves/Save1.DTA");
  // Dropping D: leaves a path that still begins with a slash, so it stays absolute.
  std::string windows = "D:" + root + "\\saves\\SAVE1.dta";
  EXPECT_EQ(os::NativePath(windows), root + "/Saves/Save1.DTA");
}

}  // namespace
