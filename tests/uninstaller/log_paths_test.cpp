// Joining and trimming the log's backslash paths.
#include "uninstaller/environment/log_paths.h"

#include <gtest/gtest.h>

namespace uninstaller {
namespace {

// Log paths are joined, trimmed and turned into native ones as plain text, without touching the
// disk.
TEST(JoinPath, PutsExactlyOneBackslashBetweenFolderAndName) {
  struct Case {
    const char* folder;
    const char* name;
    const char* joined;
  };
  // An empty folder gives an empty result, whatever the name. Only a backslash counts as a
  // separator, so "a/" still gets one, and an empty name leaves the folder with its backslash.
  const Case cases[] = {
      {"", "b", ""}, {"a\\", "b", "a\\b"}, {"a", "b", "a\\b"}, {"a/", "b", "a/\\b"}, {"a", "", "a\\"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(JoinPath(c.folder, c.name), c.joined) << c.folder << " + " << c.name;
  }
}

TEST(StripTrailingBackslash, RemovesOneBackslashOnly) {
  EXPECT_EQ(StripTrailingBackslash("a\\b\\"), "a\\b");
  EXPECT_EQ(StripTrailingBackslash("a\\b\\\\"), "a\\b\\");
  EXPECT_EQ(StripTrailingBackslash("a\\b"), "a\\b");
  EXPECT_EQ(StripTrailingBackslash("\\"), "");
  EXPECT_EQ(StripTrailingBackslash(""), "");
}

TEST(NativeFromLogPath, TurnsBackslashesIntoSlashes) {
  EXPECT_EQ(NativeFromLogPath("\\home\\u\\a b\\c.txt"), "/home/u/a b/c.txt");
}

}  // namespace
}  // namespace uninstaller
