// Team 0's coverage of the sample set's ridge world, drawn one pixel a square for a person to look
// at: a radar station in the western valley and an AWACS over the eastern one, with terrain hiding
// what lies behind the ridge ("ridge_heights.ppm") and without ("ridge_flat.ppm"), in
// QOR2_LOOK_DIR when it is set, else in the test's own folder. Squares in sight show their surface
// at full brightness, squares only radar reaches at half, the rest dark; the units are red.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/fatal_exit.h"
#include "game/sight/unit_scan_maps.h"
#include "tests/game/sight/sight_fixture.h"
#include "tests/support/temp_dir.h"
#include "tools/sample_worlds.h"
#include "world/unit_type_ids.h"

namespace game {
namespace {

using game_test::SightWorld;

constexpr int kAwacs = 62;

constexpr int kRidgeWorld = 3;

struct Rgb {
  uint8_t r, g, b;
};

// Per surface bit: land, water, coast, air only (cliffs), rough, walkers only (forest).
Rgb SurfaceColour(uint8_t surface) {
  switch (surface) {
    case world::kSurfaceWater:
      return {40, 90, 220};
    case world::kSurfaceCoast:
      return {230, 210, 140};
    case world::kSurfaceAirOnly:
      return {200, 200, 200};
    case world::kSurfaceRough:
      return {160, 110, 60};
    case world::kSurfaceWalkersOnly:
      return {20, 120, 40};
    default:
      return {90, 200, 80};
  }
}

// The picture of team 0's coverage, written as a binary PPM.
void WritePicture(const std::filesystem::path& path,
                  const std::vector<world::UNITINFO*>& stations) {
  const int width = world::worldMap.mapWidth;
  const int height = world::worldMap.mapHeight;
  std::vector<Rgb> pixels(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Rgb surface = SurfaceColour(world::worldMap.surfaceMap[world::SquareIndex(x, y)]);
      const int percent = SightWorld::ScanCount(0, x, y) != 0
                              ? 100
                              : (SightWorld::RadarCount(0, x, y) != 0 ? 50 : 15);
      pixels[world::SquareIndex(x, y)] = {static_cast<uint8_t>(surface.r * percent / 100),
                                          static_cast<uint8_t>(surface.g * percent / 100),
                                          static_cast<uint8_t>(surface.b * percent / 100)};
    }
  }
  for (const world::UNITINFO* station : stations) {
    pixels[world::SquareIndex(station->grid_x, station->grid_y)] = {255, 0, 0};
  }
  std::ofstream out(path, std::ios::binary);
  out << "P6\n" << width << " " << height << "\n255\n";
  out.write(reinterpret_cast<const char*>(pixels.data()),
            static_cast<std::streamsize>(pixels.size() * 3));
}

TEST(RidgeCoverageLook, TheRidgeHidesItsFarSlopeFromTheWesternRadarOnlyWithHeights) {
  SightWorld world;
  world.UseSampleResources();
  testing_support::TempDir folder;
  std::string error;
  ASSERT_TRUE(tools::WriteSampleWorlds(folder.path().string(), &error)) << error;
  world.gameFlow.programFolder = folder.path().string() + "/";
  const core::FatalExitHandler previous = core::SetFatalExitHandler([](int index) { throw index; });
  ASSERT_NO_THROW(world::LoadWorldMap(kRidgeWorld));
  core::SetFatalExitHandler(previous);
  ASSERT_EQ(world::worldMap.mapWidth, 64);
  world::AllocateTeamMaps(world::worldMap.mapWidth, world::worldMap.mapHeight);

  // West of the ridge (whose top runs at x = 26 on row 24), and in the eastern valley by the sea.
  // A radar (scan 22) in the western valley sees over the ridge, an AWACS (scan 10) flies over the
  // eastern valley and the shore; aircraft see over terrain.
  world::UNITINFO* west = world.PlaceScanner(world::kRadarStation, 0, 14, 24, 22);
  world::UNITINFO* east = world.PlaceScanner(kAwacs, 0, 48, 24, 10);
  const char* lookDir = std::getenv("QOR2_LOOK_DIR");
  const std::filesystem::path pictures = lookDir != nullptr ? lookDir : folder.path();

  struct Run {
    int lineOfSight;
    const char* picture;
    int radarOnly = 0;
    uint8_t behindRidge = 0;  // the scan count of (30, 24), behind the ridge from the west
  };
  std::array<Run, 2> runs = {Run{1, "ridge_heights.ppm"}, Run{0, "ridge_flat.ppm"}};
  for (Run& run : runs) {
    world.SetSetting(core::SettingKey::line_of_sight, run.lineOfSight);
    world::AllocateTeamMaps(world::worldMap.mapWidth, world::worldMap.mapHeight);
    UpdateUnitScanMaps(*west, true);
    UpdateUnitScanMaps(*east, true);
    for (int y = 0; y < world::worldMap.mapHeight; ++y) {
      for (int x = 0; x < world::worldMap.mapWidth; ++x) {
        run.radarOnly +=
            SightWorld::RadarCount(0, x, y) != 0 && SightWorld::ScanCount(0, x, y) == 0 ? 1 : 0;
      }
    }
    run.behindRidge = SightWorld::ScanCount(0, 30, 24);
    EXPECT_EQ(SightWorld::RadarCount(0, 30, 24), 1);
    EXPECT_EQ(SightWorld::ScanCount(0, 20, 24), 1) << "the near slope is in sight";
    WritePicture(pictures / run.picture, {west, east});
    UpdateUnitScanMaps(*west, false);
    UpdateUnitScanMaps(*east, false);
  }
  EXPECT_GT(runs[0].radarOnly, 100);
  EXPECT_EQ(runs[0].behindRidge, 0);
  EXPECT_EQ(runs[1].radarOnly, 0);
  EXPECT_EQ(runs[1].behindRidge, 1);
}

}  // namespace
}  // namespace game
