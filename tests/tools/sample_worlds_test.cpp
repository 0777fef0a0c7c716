// The sample worlds: three of different sizes and shapes, one of the largest size, each written
// under the name its "WORLD_n" text gives it and read back by the game's own loader.
#include "tools/sample_worlds.h"

#include <gtest/gtest.h>

#include <string>

#include "core/fatal_exit.h"
#include "core/resource_stream.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_world.h"
#include "world/world_file.h"
#include "world/world_map.h"

namespace tools {
namespace {

TEST(SampleWorlds, ThreeWorldsOfDifferentShapesTheFirstOfTheLargestSize) {
  const std::vector<SampleWorld> worlds = SampleWorlds();
  ASSERT_EQ(worlds.size(), 3u);
  EXPECT_EQ(worlds[0].rows.size(), 112u);
  EXPECT_EQ(worlds[0].rows[0].size(), 112u);
  EXPECT_EQ(worlds[1].rows.size(), 48u);
  EXPECT_EQ(worlds[1].rows[0].size(), 64u);
  EXPECT_EQ(worlds[2].rows.size(), 96u);
  EXPECT_EQ(worlds[2].rows[0].size(), 40u);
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
  }
  core::SetFatalExitHandler(previous);
}

}  // namespace
}  // namespace tools
