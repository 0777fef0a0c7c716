// qor2data check-world: the facts of a world the game can read, the reason it cannot read one.
#include "tools/check_world.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/temp_dir.h"
#include "tools/world_file_writer.h"

namespace tools {
namespace {

// Draws small worlds from text, writes them as world files and checks what CheckWorldFile says of
// them. One test compares the full list of facts for a good file; the other expects the error for
// a shortened file and for one that does not exist.
TEST(CheckWorld, GivesTheSizeTheTilesAndTheSquaresOfEachSurface) {
  testing_support::TempDir folder;
  WorldFileParts parts;
  std::string error;
  ASSERT_TRUE(DrawWorld({"~~..", "~,^#", "ww.."}, &parts, &error)) << error;
  folder.Write("TEST.DMO", WriteWorldFile(parts));
  std::string facts;
  ASSERT_TRUE(CheckWorldFile(folder.Path("TEST.DMO"), &facts, &error)) << error;
  // The drawing has 4 x 3 = 12 squares, and the surface counts 4 + 3 + 1 + 1 + 1 + 2 add up to
  // that. It uses six different characters, which gives the 6 tiles.
  EXPECT_EQ(facts,
            "size 4 x 3\n"
            "tiles 6\n"
            "land 4\n"
            "water 3\n"
            "coast 1\n"
            "air-only 1\n"
            "rough 1\n"
            "walkers-only 2\n");
}

TEST(CheckWorld, SaysWhyTheGameCannotReadAFile) {
  testing_support::TempDir folder;
  WorldFileParts parts;
  std::string error;
  ASSERT_TRUE(DrawWorld({".."}, &parts, &error));
  std::vector<uint8_t> bytes = WriteWorldFile(parts);
  // One missing byte at the end is enough to make the file unreadable.
  bytes.pop_back();
  folder.Write("CUT.DMO", bytes);
  std::string facts;
  EXPECT_FALSE(CheckWorldFile(folder.Path("CUT.DMO"), &facts, &error));
  EXPECT_EQ(error, folder.Path("CUT.DMO") + ": not a world file the game can read (the game would end with fatal message 7)");
  EXPECT_FALSE(CheckWorldFile(folder.Path("NONE.DMO"), &facts, &error));
  EXPECT_EQ(error, "cannot open " + folder.Path("NONE.DMO"));
}

}  // namespace
}  // namespace tools
