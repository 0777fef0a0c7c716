// Folder listings: wildcard patterns without regard to case, "." and ".." left out.
#include "os/find_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace {

using testing_support::TempDir;

// A folder's name gets a trailing slash, so a single string comparison checks both the name and
// isDirectory, in the order FindFiles returned them.
std::vector<std::string> Names(const std::vector<os::DirEntry>& entries) {
  std::vector<std::string> names;
  for (const auto& entry : entries) {
    names.push_back(entry.name + (entry.isDirectory ? "/" : ""));
  }
  return names;
}

TEST(FindFiles, PatternsMatchIgnoringCase) {
  TempDir dir;
  for (const char* name : {"a.TXT", "b.txt", "c.dat", "noext", "x.txt.bak", "Sub/inner.txt"}) {
    dir.Write(name, "");
  }
  struct Case {
    const char* pattern;
    std::vector<std::string> expected;
  };
  // Vectors are compared element by element, so the order counts too: "Sub/" comes before "a.TXT"
  // because capitals sort first by character code. "*.*" also takes "noext", which has no dot, and
  // "inner.txt" stays out because the listing does not descend into Sub.
  const Case cases[] = {
      {"*.txt", {"a.TXT", "b.txt"}},
      {"*.TXT", {"a.TXT", "b.txt"}},
      {"*.*", {"Sub/", "a.TXT", "b.txt", "c.dat", "noext", "x.txt.bak"}},
      {"*", {"Sub/", "a.TXT", "b.txt", "c.dat", "noext", "x.txt.bak"}},
      {"?.dat", {"c.dat"}},
      {"*.t*", {"a.TXT", "b.txt", "x.txt.bak"}},
      {"sub", {"Sub/"}},
      {"*.fon", {}},
  };
  for (const Case& c : cases) {
    std::vector<os::DirEntry> found;
    ASSERT_TRUE(os::FindFiles(dir.path().string(), c.pattern, &found));
    EXPECT_EQ(Names(found), c.expected) << c.pattern;
  }
  std::vector<os::DirEntry> found;
  // A folder that does not exist gives false, while a pattern without matches, such as "*.fon"
  // above, is a success with an empty list.
  EXPECT_FALSE(os::FindFiles(dir.Path("none"), "*.*", &found));
  EXPECT_TRUE(found.empty());
}

}  // namespace
