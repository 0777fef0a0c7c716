// LoadWorldMap: the previous game goes, the world named by its text is read with the loading bar
// showing, and a load that fails ends the program without touching the map in use.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/fatal_exit.h"
#include "core/resource_archive.h"
#include "core/setting_keys.h"
#include "core/settings.h"
#include "tests/support/temp_dir.h"
#include "tests/world/unit_fixture.h"
#include "tools/palette_writer.h"
#include "tools/resource_writer.h"
#include "tools/world_file_writer.h"
#include "world/deposits.h"
#include "world/overview_map.h"
#include "world/screen_state.h"
#include "world/world_file.h"
#include "world/world_map.h"

namespace world {
namespace {

using world_test::CountedUnit;
using world_test::UnitWorld;

// Runs LoadWorldMap against a resource file and world files built in a temporary folder, then
// checks the globals it fills: worldMap, overviewMap, deposits and the screen's selection. The
// fixture prepares settings, resources and files before a test body starts, and swaps the
// fatal-exit handler for one that throws this type. LoadEnding catches the throw and hands back
// its code, so a test can compare how a load ended and go on to inspect the state left behind.
struct FatalExitCalled {
  int index;
};

// Six columns by five rows, drawn with six different signs. The tests' expected sizes, tile count
// and surface counts follow from this drawing: 18 "~" are the water squares, 4 "," the coast and 5
// "." the land. Change it and those numbers must change too.
const std::vector<std::string> kIsland = {
    "~~~~~~",
    "~,..,~",
    "~.^#w~",
    "~,..,~",
    "~~~~~~",
};

std::vector<uint8_t> IslandFile() {
  tools::WorldFileParts parts;
  std::string error;
  // EXPECT rather than ASSERT, because a gtest ASSERT returns without a value and cannot be used
  // in a function that returns one.
  EXPECT_TRUE(tools::DrawWorld(kIsland, &parts, &error)) << error;
  return tools::WriteWorldFile(parts);
}

class WorldMapLoaderTest : public ::testing::Test {
 protected:
  // The handler throws so that a failing load stops at that point instead of ending the test
  // program. The one it replaces is kept for the destructor to put back.
  WorldMapLoaderTest() : previousExit_(core::SetFatalExitHandler([](int index) { throw FatalExitCalled{index}; })) {
    world.SetSetting(core::SettingKey::world, 0);
    world.SetSetting(core::SettingKey::enhanced_graphics, 1);
    world.gameFlow.programFolder = folder.path().string() + "/";
    // Worlds 0, 1 and 2 name "ISLAND.DMO", "MISSING.DMO" and "DAMAGED.DMO"; a 32 x 64 tile mask.
    tools::ResourceFileWriter file;
    const int table = file.AddColorTable(tools::GamePalette8());
    // Resource names count from 1 while world numbers count from 0, so WORLD_1 serves
    // LoadWorldMap(0).
    file.Add("WORLD_1", core::kResourceKindFileName, tools::WriteFileNameResource("ISLAND.DMO"));
    file.Add("WORLD_2", core::kResourceKindFileName, tools::WriteFileNameResource("MISSING.DMO"));
    file.Add("WORLD_3", core::kResourceKindFileName, tools::WriteFileNameResource("DAMAGED.DMO"));
    std::vector<uint8_t> mask(32 * 64);
    for (size_t i = 0; i < mask.size(); ++i) {
      // 251 is no multiple of the row width, so rows do not repeat as they would with plain byte
      // wrapping: row 8 starts at 256 % 251 = 5, not at 0. A pixel taken from the wrong row then
      // shows.
      mask[i] = static_cast<uint8_t>(i % 251);
    }
    file.Add("TILEMASK", core::kResourceKindPicture, tools::WritePicture(32, 64, 0, 0, table, mask));
    world.UseResourceFile(file.Build());
    folder.Write("ISLAND.DMO", IslandFile());
    std::vector<uint8_t> damaged = IslandFile();
    // One byte short is enough to make the file count as damaged.
    damaged.resize(damaged.size() - 1);
    folder.Write("DAMAGED.DMO", damaged);
    // Drops what the setup itself logged, so the call list compared later holds the load's own
    // calls.
    world.calls.clear();
  }
  ~WorldMapLoaderTest() override { core::SetFatalExitHandler(previousExit_); }

  // The fatal-exit code the load ends with, or 0 when it returns.
  static int LoadEnding(int number) {
    try {
      LoadWorldMap(number);
    } catch (const FatalExitCalled& exit) {
      return exit.index;
    }
    return 0;
  }

  UnitWorld world;
  testing_support::TempDir folder;

 private:
  core::FatalExitHandler previousExit_;
};

TEST_F(WorldMapLoaderTest, AWorldLoadsWithItsTablesMinimapAndLoadingBar) {
  ASSERT_EQ(LoadEnding(256), 0);  // only the low byte counts
  const WorldMap& map = worldMap;
  // The stored setting is the reduced number, 256 & 255 = 0, not the argument.
  EXPECT_EQ(core::GlobalSettings().GetSettingInt(core::SettingKey::world), 0);
  EXPECT_EQ(map.mapWidth, 6);
  EXPECT_EQ(map.mapHeight, 5);
  EXPECT_EQ(map.tileCount, 6);
  EXPECT_EQ(map.tileSize, 32);
  // One byte per pixel: 6 tiles of 32 x 32 = 1024 each.
  EXPECT_EQ(map.tilePictures.size(), 6u * 1024);
  std::array<int, 64> histogram{};
  for (uint8_t surface : map.surfaceMap) {
    ++histogram[surface];
  }
  EXPECT_EQ(histogram[kSurfaceWater], 18);
  EXPECT_EQ(histogram[kSurfaceCoast], 4);
  EXPECT_EQ(histogram[kSurfaceLand], 5);
  EXPECT_EQ(histogram[kSurfaceRough], 1);
  EXPECT_EQ(histogram[kSurfaceAirOnly], 1);
  EXPECT_EQ(histogram[kSurfaceWalkersOnly], 1);
  // Maps are stored row by row, so row 2, column 3 is index 2 * 6 + 3 = 15, the "#" of the
  // drawing.
  EXPECT_EQ(map.surfaceMap[2 * 6 + 3], kSurfaceAirOnly);
  EXPECT_EQ(map.tileIndexMap[2 * 6 + 3], 3);
  // Corners outnumber squares by one each way: (6 + 1) * (5 + 1) = 42.
  EXPECT_EQ(map.cornerHeights.size(), 42u);
  EXPECT_EQ(map.cornerScratch.size(), 42u);
  EXPECT_EQ(map.squareMarks, std::vector<uint8_t>(30, 0));
  EXPECT_EQ(map.tileMask.size(), 32u * 64);
  EXPECT_EQ(map.depositIndexGrid.Width(), 6);
  EXPECT_EQ(map.surveyGrid.Height(), 5);
  // The minimap in the colours of the world's palette, the shown copy the same.
  const std::vector<uint8_t> palette = tools::GamePalette8();
  // The palette holds three bytes a colour, so this one starts at byte 759; the expected value
  // packs it as 5 bits red, 6 green and 5 blue.
  const uint8_t corner = 253;  // water, the shallows
  const uint16_t expected =
      static_cast<uint16_t>((palette[3 * corner] >> 3) << 11 | (palette[3 * corner + 1] >> 2) << 5 | palette[3 * corner + 2] >> 3);
  EXPECT_EQ(overviewMap.plain[0], expected);
  EXPECT_EQ(overviewMap.shown, overviewMap.plain);
  EXPECT_EQ(world.calls, (testing_support::CallLog{"DrawScreenBackground(3266)",
                                                   "OpenLoadBar(Scanning planet surface...)",
                                                   "BuildShadedColorTables()", "FreeTileShading()",
                                                   "AllocTileShading()", "CloseLoadBar()"}));
  ASSERT_FALSE(world.screen.loadBarPercents.empty());
  EXPECT_EQ(world.screen.loadBarPercents.back(), 100);
  // Progress may repeat a value but must not step back.
  EXPECT_TRUE(std::is_sorted(world.screen.loadBarPercents.begin(), world.screen.loadBarPercents.end()));
}

TEST_F(WorldMapLoaderTest, LowDetailHalvesTheTilesAndTheMask) {
  world.SetSetting(core::SettingKey::enhanced_graphics, 0);
  ASSERT_EQ(LoadEnding(0), 0);
  EXPECT_EQ(worldMap.tileSize, 16);
  EXPECT_EQ(worldMap.tilePictures.size(), 6u * 256);
  ASSERT_EQ(worldMap.tileMask.size(), 16u * 32);
  // Halving keeps every second pixel of every second row, so index 1 comes from source column 2,
  // and index 16, the start of the second row, from source index 2 * 32 = 64.
  EXPECT_EQ(worldMap.tileMask[1], 2);           // row 0, column 2
  EXPECT_EQ(worldMap.tileMask[16], 64 % 251);   // row 2, column 0
}

TEST_F(WorldMapLoaderTest, ThePreviousGamesUnitsSelectionAndDepositsGoFirst) {
  UNITINFO* a = UnitWorld::Place(38, 0, 1, 1, 1);
  UNITINFO* b = UnitWorld::Place(38, 0, 2, 1, 2);
  // The units refer to each other, and the selection and a deposit refer to them as well, so the
  // clearing has to cope with links in both directions.
  a->parent_unit = b;
  b->controlled_unit = a;
  GameScreenState().SelectedUnit = a;
  deposits.resize(2);
  deposits[1].mine = b;
  ASSERT_EQ(LoadEnding(0), 0);
  EXPECT_EQ(CountedUnit::destroyed, 2);
  EXPECT_TRUE(GameScreenState().SelectedUnit == 0);
  EXPECT_TRUE(deposits.empty());
}

TEST_F(WorldMapLoaderTest, AFailedLoadEndsTheProgramAndLeavesTheMapInUse) {
  // A good load first gives the failures a map to leave alone; the surfaces are copied, since a
  // reference would follow any change.
  ASSERT_EQ(LoadEnding(0), 0);
  const std::vector<uint8_t> surfaces = worldMap.surfaceMap;
  struct Case {
    int world;
    int fatalExit;
  };
  // 31 and 40 have no name resource, 1 names a file that was not written, and 2 names the
  // shortened one.
  for (const Case& c : {Case{31, kWorldNameMissing}, Case{40, kWorldNameMissing}, Case{1, kWorldFileMissing},
                        Case{2, kWorldFileDamaged}}) {
    EXPECT_EQ(LoadEnding(c.world), c.fatalExit) << "world " << c.world;
    EXPECT_EQ(worldMap.mapWidth, 6);
    EXPECT_EQ(worldMap.surfaceMap, surfaces);
  }
}

}  // namespace
}  // namespace world
