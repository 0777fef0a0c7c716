// The lexical path checks and the look-up of links on the way down a path.
#include "uninstaller/engine/safe_paths.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/temp_dir.h"

namespace uninstaller {
namespace {

// Covers the path rules that decide what an uninstallation may touch. Most checks look at the text
// alone: NormalizePath tidies a path, IsInside compares two of them, and IsPlainRelative and
// IsPlainName judge folder and file names with either kind of slash. HasLinkBelow is different, as
// it looks at the disk and needs real folders and a link. IsClimbStop and ParentFolder concern the
// way upwards from a folder.
TEST(NormalizePath, DropsDotsAndRepeatedSlashesAndNeverClimbsAboveTheRoot) {
  struct Case {
    const char* path;
    const char* normal;
  };
  // An absolute path drops a .. at the root, while a relative one keeps what it cannot cancel:
  // a/../../b loses a and one .., which leaves ../b. A path that cancels out completely becomes a
  // single dot.
  const Case cases[] = {
      {"/a/b/../c/./d/", "/a/c/d"},
      {"/../..//x", "/x"},
      {"a/../../b", "../b"},
      {"/", "/"},
      {"", "."},
      {"a/..", "."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NormalizePath(c.path), c.normal) << c.path;
  }
}

TEST(IsInside, OnlyStrictlyBelowTheFolder) {
  EXPECT_TRUE(IsInside("/a/b", "/a/b/c"));
  EXPECT_FALSE(IsInside("/a/b", "/a/b"));
  EXPECT_FALSE(IsInside("/a/b", "/a/bc"));
  EXPECT_FALSE(IsInside("/a/b", "/a/bcd/e")) << "a sibling whose name only begins the same";
  EXPECT_FALSE(IsInside("/a/b", "/a"));
  // The root already ends in a slash, so it needs care: adding another before comparing would find
  // nothing inside it.
  EXPECT_TRUE(IsInside("/", "/a"));
  EXPECT_FALSE(IsInside("/", "/"));
}

TEST(IsPlainRelative, RefusesParentsRootsDrivesAndNul) {
  // The empty text is allowed and means the folder itself. Dots count as a parent only when a part
  // is exactly two of them, so a..b and ... pass.
  for (const char* good : {"", "DATA\\", "DATA\\MAPAS\\", "a..b", "...", ".\\x"}) {
    EXPECT_TRUE(IsPlainRelative(good)) << good;
  }
  // The strings are built with std::string because the last one has a NUL in the middle; as a C
  // string it would shrink to a harmless a.
  for (std::string bad :
       std::initializer_list<std::string>{"..", "..\\", "a\\..\\b", "a/../b", "\\etc", "/etc",
                                          "C:\\Windows", "c:x", std::string("a\0b", 3)}) {
    EXPECT_FALSE(IsPlainRelative(bad)) << bad;
  }
}

TEST(IsPlainName, OneEntryOfItsFolderOnly) {
  for (const char* good : {"prod.exe", "a..b", "...", "leia-me.txt"}) {
    EXPECT_TRUE(IsPlainName(good)) << good;
  }
  // Unlike a relative folder, a name may not be empty and may not contain a slash of either kind.
  for (std::string bad : std::initializer_list<std::string>{
           "", "..", "a\\b", "a/b", "..\\x", "\\etc\\passwd", "C:x", std::string("a\0b", 3)}) {
    EXPECT_FALSE(IsPlainName(bad)) << bad;
  }
}

TEST(HasLinkBelow, SeesLinksBetweenTheFolderAndTheLastPart) {
  testing_support::TempDir dir;
  std::filesystem::create_directories(dir.path() / "top/real/deeper");
  std::filesystem::create_directory_symlink(dir.path() / "top/real", dir.path() / "top/link");
  std::string top = dir.Path("top");
  EXPECT_FALSE(HasLinkBelow(top, top + "/real/deeper/file"));
  EXPECT_TRUE(HasLinkBelow(top, top + "/link/deeper/file"));
  // Acting on the last part affects the link itself; a link further up would lead the path
  // somewhere else.
  EXPECT_FALSE(HasLinkBelow(top, top + "/link")) << "the last part itself is no way through";
  EXPECT_FALSE(HasLinkBelow(dir.Path("top/link"), dir.Path("top/link/deeper")))
      << "the folder itself is trusted";
}

TEST(IsClimbStop, TheRootTheHomeFolderAndShortPaths) {
  EXPECT_TRUE(IsClimbStop("/", "/home/u"));
  EXPECT_TRUE(IsClimbStop("/home", "/home/u"));
  // The trailing slash on the home folder must not hide that both are the same.
  EXPECT_TRUE(IsClimbStop("/home/u", "/home/u/"));
  EXPECT_FALSE(IsClimbStop("/home/u/games", "/home/u"));
  // Without a known home folder a path of two parts is still no stop.
  EXPECT_FALSE(IsClimbStop("/opt/x", ""));
  EXPECT_EQ(ParentFolder("/opt/x"), "/opt");
  EXPECT_EQ(ParentFolder("/opt"), "/");
}

}  // namespace
}  // namespace uninstaller
