// LoadWorldMap: the previous game's units and map go, the chosen world's file is read with the
// loading bar showing its minimap, and the new tables take the place of the old.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "core/fatal_exit.h"
#include "core/resource_stream.h"
#include "core/resources.h"
#include "core/setting_keys.h"
#include "core/settings.h"
#include "world/deposits.h"
#include "world/game_flow_services.h"
#include "world/overview_map.h"
#include "world/screen_services.h"
#include "world/unit_list_files.h"
#include "world/world_file.h"
#include "world/world_map.h"

namespace world {
namespace {

constexpr int kLoadingBackground = 3266;  // "HMNBKGND"
constexpr int kTileMaskResource = 3306;   // "TILEMASK"
constexpr const char* kLoadingCaption = "Scanning planet surface...";

// The "TILEMASK" picture's pixels, every second row and column of them in low detail; empty
// when the resource is absent.
std::vector<uint8_t> ReadTileMask(bool lowDetail) {
  std::unique_ptr<core::ResourcePicture> picture = core::ReadResourcePicture(kTileMaskResource);
  if (picture == nullptr || picture->width <= 0 || picture->height <= 0) {
    return {};
  }
  const int width = picture->width;
  const int height = picture->height;
  if (!lowDetail) {
    return std::vector<uint8_t>(picture->pixels.begin(), picture->pixels.begin() + width * height);
  }
  std::vector<uint8_t> halved;
  halved.reserve(static_cast<size_t>(width / 2) * (height / 2));
  for (int row = 0; row < height / 2; ++row) {
    for (int column = 0; column < width / 2; ++column) {
      halved.push_back(picture->pixels[static_cast<size_t>(2 * row) * width + 2 * column]);
    }
  }
  return halved;
}

// The world's colour tables and its minimap in screen pixels, the shown copy included, so the
// loading bar uncovers the new world.
void ShowOverview(const WorldFileData& file) {
  ScreenServices& screen = Services<ScreenServices>();
  screen.BuildShadedColorTables(file.palette.data());
  const uint16_t* colors = screen.FullBrightnessColorTable();
  overviewMap.plain.resize(kOverviewMapPixels);
  for (int i = 0; i < kOverviewMapPixels; ++i) {
    overviewMap.plain[i] = colors != nullptr ? colors[file.overview[i]] : 0;
  }
  overviewMap.shown = overviewMap.plain;
}

}  // namespace

WorldMap MakeWorldMap(WorldFileData&& file, std::vector<uint8_t>&& tileMask) {
  WorldMap map;
  map.mapWidth = file.width;
  map.mapHeight = file.height;
  map.surfaceMap.resize(file.tileIndexes.size());
  std::transform(file.tileIndexes.begin(), file.tileIndexes.end(), map.surfaceMap.begin(),
                 [&file](uint16_t tile) { return file.tileSurfaces[tile]; });
  map.tileIndexMap = std::move(file.tileIndexes);
  map.cornerScratch.assign(file.cornerHeights.size(), 0);
  map.cornerHeights = std::move(file.cornerHeights);
  map.tileCount = file.tileCount;
  map.tileSize = file.tileSize;
  map.tilePictures = std::move(file.tilePictures);
  map.tileMask = std::move(tileMask);
  map.depositIndexGrid.Allocate(map.mapWidth, map.mapHeight);
  map.surveyGrid.Allocate(map.mapWidth, map.mapHeight);
  map.squareMarks.assign(map.surfaceMap.size(), 0);
  return map;
}

std::optional<std::string> WorldFilePath(int world) {
  // Saved games carry the world number in a byte; numbers past the 32 world names name other
  // texts.
  if (world < 0 || world >= kWorldCount) {
    return std::nullopt;
  }
  const std::optional<std::string> fileName = core::LoadResourceFileName(kWorldNameResource + world);
  if (!fileName) {
    return std::nullopt;
  }
  return Services<GameFlowServices>().ProgramFolder() + *fileName;
}

void LoadWorldMap(int world) {
  world &= 0xFF;
  core::GlobalSettings().SetSettingInt(core::SettingKey::world, world);
  DestroyGameUnits();
  ScreenServices& screen = Services<ScreenServices>();
  screen.DrawScreenBackground(kLoadingBackground);

  const std::optional<std::string> path = WorldFilePath(world);
  if (!path) {
    core::FatalExit(kWorldNameMissing);
  }
  std::unique_ptr<core::ResourceStream> stream = core::OpenResourceStream(*path);
  if (stream == nullptr) {
    core::FatalExit(kWorldFileMissing);
  }

  WorldFileData file;
  int result = kWorldLoaded;
  {
    std::unique_ptr<LoadProgress> bar = screen.OpenLoadBar(kLoadingCaption);
    WorldFileEvents events;
    events.overviewRead = ShowOverview;
    events.progress = [&bar](int percent) { bar->SetPercent(percent); };
    const bool lowDetail = LowDetail();
    result = ParseWorldFile(*stream, lowDetail, events, &file);
    if (result == kWorldLoaded) {
      bar->SetPercent(100);
      stream.reset();
      screen.FreeTileShading();
      worldMap = MakeWorldMap(std::move(file), ReadTileMask(lowDetail));
      deposits.clear();  // the new map's population or saved game brings its own
      screen.AllocTileShading();
    }
  }
  if (result != kWorldLoaded) {
    core::FatalExit(result);
  }
}

}  // namespace world
