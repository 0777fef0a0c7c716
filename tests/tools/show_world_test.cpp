// qor2data show-world: a world's terrain drawn by the game's map view into a picture.
#include "tools/show_world.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"
#include "tools/world_file_writer.h"

namespace tools {
namespace {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;
};

Picture ReadPpm(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  Picture picture;
  int maximum = 0;
  in >> magic >> picture.width >> picture.height >> maximum;
  in.get();
  picture.rgb.assign(std::istreambuf_iterator<char>(in), {});
  EXPECT_EQ(magic, "P6");
  EXPECT_EQ(maximum, 255);
  return picture;
}

TEST(ShowWorld, DrawsTheWholeMapWithItsGrid) {
  testing_support::TempDir folder;
  WorldFileParts parts;
  std::string error;
  ASSERT_TRUE(DrawWorld({"~~~~~~", "~~~~~~", ",,,,,,", "......"}, &parts, &error)) << error;
  folder.Write("LAKE.DMO", WriteWorldFile(parts));
  ASSERT_TRUE(ShowWorld(folder.Path("LAKE.DMO"), folder.Path("flat.ppm"), 16, 0, &error)) << error;
  const Picture flat = ReadPpm(folder.Path("flat.ppm"));
  // Six squares of 16 pixels across, four down, a little more where heights lift the land.
  EXPECT_GE(flat.width, 6 * 16);
  EXPECT_LE(flat.width, 6 * 16 + 8);
  EXPECT_GE(flat.height, 4 * 16);
  ASSERT_EQ(flat.rgb.size(), static_cast<size_t>(flat.width) * flat.height * 3);
  // The water's grid lines, RGB(59, 82, 174) in the screen's 5-6-5 pixels.
  size_t waterLines = 0;
  for (size_t i = 0; i < flat.rgb.size(); i += 3) {
    waterLines += flat.rgb[i] == 57 && flat.rgb[i + 1] == 80 && flat.rgb[i + 2] == 172 ? 1 : 0;
  }
  EXPECT_GT(waterLines, 100u);
  // Tilted, the map is shorter.
  ASSERT_TRUE(ShowWorld(folder.Path("LAKE.DMO"), folder.Path("tilted.ppm"), 16, 45, &error))
      << error;
  EXPECT_LT(ReadPpm(folder.Path("tilted.ppm")).height, flat.height);
}

TEST(ShowWorld, SaysWhyItCannotDrawAFile) {
  testing_support::TempDir folder;
  folder.Write("NOTAWORLD.DMO", std::vector<uint8_t>(40, 7));
  std::string error;
  EXPECT_FALSE(ShowWorld(folder.Path("NOTAWORLD.DMO"), folder.Path("x.ppm"), 8, 0, &error));
  EXPECT_NE(error.find("not a world file"), std::string::npos);
  EXPECT_FALSE(ShowWorld(folder.Path("MISSING.DMO"), folder.Path("x.ppm"), 8, 0, &error));
  EXPECT_NE(error.find("cannot open"), std::string::npos);
}

}  // namespace
}  // namespace tools
