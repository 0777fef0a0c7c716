// The sample worlds: five of different sizes and shapes, one of the largest size, one with corner
// heights of its own, each written under the name its "WORLD_n" text gives it and read back by
// the game's own loader.
#include "tools/sample_worlds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/fatal_exit.h"
#include "core/resource_stream.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_world.h"
#include "world/world_file.h"
#include "world/world_map.h"

namespace tools {
namespace {

TEST(SampleWorlds, FiveWorldsOfDifferentShapesTheFirstOfTheLargestSize) {
  const std::vector<SampleWorld> worlds = SampleWorlds();
  ASSERT_EQ(worlds.size(), 5u);
  EXPECT_EQ(worlds[0].rows.size(), 112u);
  EXPECT_EQ(worlds[0].rows[0].size(), 112u);
  EXPECT_EQ(worlds[1].rows.size(), 48u);
  EXPECT_EQ(worlds[1].rows[0].size(), 64u);
  EXPECT_EQ(worlds[2].rows.size(), 96u);
  EXPECT_EQ(worlds[2].rows[0].size(), 40u);
  EXPECT_EQ(worlds[3].rows.size(), 48u);
  EXPECT_EQ(worlds[3].rows[0].size(), 64u);
  EXPECT_EQ(worlds[4].rows.size(), 32u);
  EXPECT_EQ(worlds[4].rows[0].size(), 32u);
  for (const SampleWorld& world : worlds) {
    // Every surface appears somewhere, so a player sees each of them.
    for (char surface : std::string(".~,#^w")) {
      bool found = false;
      for (const std::string& row : world.rows) {
        found = found || row.find(surface) != std::string::npos;
      }
      EXPECT_TRUE(found) << world.fileName << " lacks '" << surface << "'";
    }
  }
}

TEST(SampleWorlds, TheGamesLoaderReadsEachUnderItsWorldNumber) {
  testing_support::TestWorld model;
  model.UseSampleResources();
  testing_support::TempDir folder;
  std::string error;
  ASSERT_TRUE(WriteSampleWorlds(folder.path().string(), &error)) << error;
  model.gameFlow.programFolder = folder.path().string() + "/";
  model.SetSetting(core::SettingKey::world, 0);
  const core::FatalExitHandler previous = core::SetFatalExitHandler([](int index) { throw index; });
  const std::vector<SampleWorld> worlds = SampleWorlds();
  for (int number = 0; number < static_cast<int>(worlds.size()); ++number) {
    try {
      world::LoadWorldMap(number);
    } catch (int index) {
      ADD_FAILURE() << "world " << number << " ended the program with " << index;
    }
    EXPECT_EQ(world::worldMap.mapWidth, static_cast<int>(worlds[number].rows[0].size())) << number;
    EXPECT_EQ(world::worldMap.mapHeight, static_cast<int>(worlds[number].rows.size())) << number;
    const std::string magic = folder.Read(worlds[number].fileName).substr(0, 3);
    EXPECT_EQ(magic, "DMO");
    if (!worlds[number].cornerHeights.empty()) {
      EXPECT_EQ(world::worldMap.cornerHeights, worlds[number].cornerHeights) << number;
    }
  }
  core::SetFatalExitHandler(previous);
}

// The ridge world: a ridge between two valleys, high enough to hide one valley from the other,
// and a sea at the eastern edge.
TEST(SampleWorlds, TheRidgeWorldRisesBetweenTwoValleysBesideASea) {
  const SampleWorld ridge = SampleWorlds()[3];
  ASSERT_EQ(ridge.cornerHeights.size(), 65u * 49u);
  const auto corner = [&](int x, int y) {
    return ridge.cornerHeights[static_cast<size_t>(y) * 65 + x];
  };
  for (int y = 0; y <= 48; y += 12) {
    EXPECT_EQ(corner(10, y), 8) << y;  // the western valley
    EXPECT_EQ(corner(44, y), 8) << y;  // the eastern valley
    EXPECT_EQ(corner(60, y), 0) << y;  // the sea
    int top = 0;
    for (int x = 20; x <= 34; ++x) {
      top = std::max<int>(top, corner(x, y));
    }
    EXPECT_EQ(top, 140) << y;
  }
  EXPECT_EQ(ridge.rows[24][60], '~');
  EXPECT_EQ(ridge.rows[24][52], ',');
}

}  // namespace
}  // namespace tools
