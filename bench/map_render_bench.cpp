// The map view's drawing against a memcpy of the same bytes in the same run, on the sample
// continent (112 x 112) with 400 units on the screen's full-screen layout (640 x 480, 614,400
// bytes): the terrain pre-render at each square size and tilt and in low detail, a full redraw, a
// frame in which 20 units move one step, one rectangle redrawn by each way of finding its units,
// AddDirtyRect with 50 entries, and the flush. Items are pixels of the view unless named.
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/clan_attributes.h"
#include "core/resource_archive.h"
#include "core/resource_stream.h"
#include "core/resources.h"
#include "core/settings.h"
#include "os/backend.h"
#include "os/headless_backend.h"
#include "platform/program_entry.h"
#include "platform/screen.h"
#include "platform/window_manager.h"
#include "screen/color_tables.h"
#include "screen/map/dirty_rect_list.h"
#include "screen/map/map_flush.h"
#include "screen/map/map_invalidation.h"
#include "screen/map/map_redraw.h"
#include "screen/map/map_view.h"
#include "screen/map/terrain_redraw.h"
#include "screen/map/tile_shading.h"
#include "screen/map/view_geometry.h"
#include "screen/screen_color.h"
#include "screen/screen_layout.h"
#include "screen/unit_type_graphics.h"
#include "screen/world_screen_services.h"
#include "tools/font_writer.h"
#include "tools/sample_resources.h"
#include "tools/sample_worlds.h"
#include "tools/world_file_writer.h"
#include "world/map_hash_table.h"
#include "world/screen_state.h"
#include "world/team_info.h"
#include "world/team_unit_values.h"
#include "world/unit.h"
#include "world/unit_flags.h"
#include "world/unit_lists.h"
#include "world/unit_type_ids.h"
#include "world/unit_types.h"
#include "world/world_file.h"
#include "world/world_map.h"

namespace {

constexpr int kViewBytes = 640 * 480 * 2;
constexpr int kViewPixels = 640 * 480;
constexpr int kUnits = 400;
constexpr int kFullScreenLayout = 2;  // the map view over the whole screen

// The continent's map at full and low detail.
world::WorldMap LoadContinent(bool lowDetail, const std::vector<uint8_t>& tileMask) {
  tools::WorldFileParts parts;
  std::string error;
  tools::DrawWorld(tools::SampleWorlds()[0].rows, &parts, &error);
  std::unique_ptr<core::ResourceStream> stream =
      core::MakeMemoryResourceStream(tools::WriteWorldFile(parts));
  world::WorldFileData file;
  world::ParseWorldFile(*stream, lowDetail, {}, &file);
  screen::BuildShadedColorTables(file.palette.data());
  std::vector<uint8_t> mask = tileMask;
  if (lowDetail) {
    mask.clear();
    for (size_t row = 0; row < tileMask.size() / 32; row += 2) {
      for (size_t column = 0; column < 32; column += 2) {
        mask.push_back(tileMask[row * 32 + column]);
      }
    }
  }
  return world::MakeWorldMap(std::move(file), std::move(mask));
}

struct MapScene {
  MapScene() {
    // The game's fonts, read from a folder of their own that the library starts in.
    folder = std::filesystem::temp_directory_path() / "qor2_map_render_bench";
    std::filesystem::create_directories(folder);
    std::string error;
    tools::WriteSampleFonts(folder.string(), &error);
    std::filesystem::current_path(folder);
    os::SetBackend(std::make_unique<os::HeadlessBackend>(os::kPixelFormat565));
    platform::ProgramActive = 1;
    platform::WindowSetTitle("Q.O.R. bench");
    platform::WindowSystemInit(platform::ScreenInit, platform::ScreenRelease, 0);
    screen::SetupHiColorFormat();
    core::PixelMasks masks{};
    platform::ScreenGetPixelMasks(&masks.red, &masks.green, &masks.blue);
    core::Resources() = core::ResourceArchive(masks);
    core::Resources().OpenFile(core::MakeMemoryResourceStream(tools::BuildSampleResourceFile()));
    core::OpenClanAttributes();
    core::SetUnitTypeNameFunction(world::UnitTypeName);
    world::InstallServices<world::ScreenServices>(&services);
    core::GlobalSettings().SetSettingInt(core::SettingKey::enhanced_graphics, 1);
    core::GlobalSettings().SetSettingInt(core::SettingKey::red_team_player, world::kTeamLocalHuman);
    core::GlobalSettings().SetSettingInt(core::SettingKey::green_team_player,
                                         world::kTeamLocalHuman);

    const std::unique_ptr<core::ResourcePicture> mask =
        core::ReadResourcePicture(3306);  // "TILEMASK"
    lowDetail = LoadContinent(true, mask->pixels);
    fullDetail = LoadContinent(false, mask->pixels);
    world::worldMap = fullDetail;
    world::ResetTeams();
    for (int team : {0, 1, world::kNeutralTeam}) {
      world::InitTeamUnitValues(team);
    }
    world::AllocateTeamMaps(world::worldMap.mapWidth, world::worldMap.mapHeight);
    screen::AllocTileShading();
    world::UnitTypes = world::DefaultUnitTypes;
    for (int type = 0; type < world::kUnitTypeCount; ++type) {
      screen::InitUnitTypeFromDefaults(world::UnitTypes[type], world::DefaultUnitTypes[type]);
      screen::LoadUnitTypeGraphics(world::UnitTypes[type], type);
    }

    window = platform::WindowCreate(0, 0, 640, 480, 0, platform::kWindowNeverRaise);
    screen::BindScreenLayouts(window, platform::WindowGetBuffer(window));
    screen::SetCurrentLayout(kFullScreenLayout);
    const screen::WindowRect* entry = screen::GetLayoutRect(screen::kMapViewElement);
    screen::SetMapRect({entry->left, entry->top, entry->right, entry->bottom});
    world::ScreenState& state = world::GameScreenState();
    state.ViewingTeam = world::kNeutralTeam;
    state.StatusOverlayOn = 1;
    state.HitsOverlayOn = 1;
    state.NamesOverlayOn = 1;

    // 400 units on every other square of a 40 x 20 block at the map's middle: tanks, constructors
    // and factories of two teams, a few aircraft in flight.
    const int kinds[] = {world::kTank, world::kConstructor, world::kTank, world::kTank,
                         world::kConstructor};
    for (int i = 0; i < kUnits; ++i) {
      const int x = 36 + (i % 20) * 2;
      const int y = 36 + (i / 20) * 2;
      const int type = i % 50 == 0 ? world::kAirTransport : kinds[i % 5];
      auto* unit = new world::UNITINFO(type, i % 2, static_cast<uint16_t>(i + 1), i % 8);
      units.emplace_back(unit);
      unit->visible_to.fill(1);
      if (type == world::kAirTransport) {
        unit->flags |= world::kHovering;
        unit->shadow_offset_x = -24;
        unit->shadow_offset_y = -24;
      }
      unit->PlaceAt(x, y, true);
    }
  }

  // The main view at a square size and tilt around the block of units.
  void Show(int size, int tilt) {
    screen::SetMapViewScale(screen::MainMapView(), size, tilt);
    screen::MakeMapViewCurrent(screen::MainMapView());
    screen::UpdateZoomIndicator();
    screen::SetViewCentre(56 * 64, 56 * 64);
    screen::InvalidateMapView();
    screen::DrawMainDirtyRects();
    screen::FlushMapToScreen(true);
  }

  world::UNITINFO* Unit(int i) {
    return static_cast<world::UNITINFO*>(units[static_cast<size_t>(i)].Get());
  }

  std::filesystem::path folder;
  screen::WorldScreenServices services;
  world::WorldMap fullDetail;
  world::WorldMap lowDetail;
  int window = -1;
  std::vector<core::SmartPointer> units;
};

// Made once and kept to the end of the program: its units and windows outlive every benchmark.
// Takes the units out of the lists the redraw walks for the scope, and walks the lists.
class WithoutUnits {
 public:
  WithoutUnits() {
    std::swap(mapOrdered_, world::MapOrderedUnits);
    std::swap(airborne_, world::AirborneUnits);
    screen::SetUnitWalk(screen::UnitWalk::kLists);
  }
  ~WithoutUnits() {
    std::swap(mapOrdered_, world::MapOrderedUnits);
    std::swap(airborne_, world::AirborneUnits);
    screen::SetUnitWalk(screen::UnitWalk::kChoose);
  }
  WithoutUnits(const WithoutUnits&) = delete;
  WithoutUnits& operator=(const WithoutUnits&) = delete;

 private:
  core::SmartList mapOrdered_;
  core::SmartList airborne_;
};

MapScene& Scene() {
  static MapScene* scene = new MapScene;
  return *scene;
}

void BM_MemcpyView(benchmark::State& state) {
  std::vector<uint8_t> from(kViewBytes, 1);
  std::vector<uint8_t> to(kViewBytes);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), kViewBytes);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kViewBytes);
  state.SetItemsProcessed(state.iterations() * kViewPixels);
}
BENCHMARK(BM_MemcpyView);

// The terrain of the whole view into its buffer: square size, tilt, low detail.
void BM_TerrainPrerender(benchmark::State& state) {
  MapScene& scene = Scene();
  const bool low = state.range(2) != 0;
  world::worldMap = low ? scene.lowDetail : scene.fullDetail;
  scene.Show(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  const platform::Rect& world = screen::MainMapView().worldRect;
  for (auto _ : state) {
    screen::DrawTerrainRect(world.left, world.top, world.right, world.bottom);
  }
  state.SetItemsProcessed(state.iterations() * kViewPixels);
  state.SetBytesProcessed(state.iterations() * kViewBytes);
  world::worldMap = scene.fullDetail;
}
BENCHMARK(BM_TerrainPrerender)
    ->ArgNames({"size", "tilt", "low"})
    ->Args({4, 0, 0})
    ->Args({8, 0, 0})
    ->Args({16, 0, 0})
    ->Args({32, 0, 0})
    ->Args({4, 45, 0})
    ->Args({8, 45, 0})
    ->Args({16, 45, 0})
    ->Args({32, 45, 0})
    ->Args({8, 0, 1})
    ->Args({32, 45, 1});

// The whole view redrawn: the terrain buffer copied, every unit in view drawn with its overlays,
// and the flush; with units = 0 the copy and the flush alone.
void BM_FullRedraw(benchmark::State& state) {
  MapScene& scene = Scene();
  scene.Show(static_cast<int>(state.range(0)), 0);
  std::optional<WithoutUnits> without;
  if (state.range(1) == 0) {
    without.emplace();
  }
  for (auto _ : state) {
    screen::InvalidateMapView();
    screen::DrawMainDirtyRects();
    screen::FlushMapToScreen(false);
  }
  state.SetItemsProcessed(state.iterations() * kViewPixels);
  state.SetBytesProcessed(state.iterations() * kViewBytes);
}
BENCHMARK(BM_FullRedraw)
    ->ArgNames({"size", "units"})
    ->Args({4, 1})
    ->Args({8, 1})
    ->Args({16, 1})
    ->Args({32, 1})
    ->Args({32, 0});

// The whole terrain buffer copied to the screen window, as a full redraw without units does.
void BM_TerrainCopy(benchmark::State& state) {
  Scene().Show(32, 0);
  {
    const WithoutUnits without;
    for (auto _ : state) {
      screen::InvalidateMapView();
      screen::DrawMainDirtyRects();
    }
  }
  screen::MainDirtyRects().clear();
  state.SetItemsProcessed(state.iterations() * kViewPixels);
  state.SetBytesProcessed(state.iterations() * kViewBytes);
}
BENCHMARK(BM_TerrainCopy);

// One frame of 20 units moving one step: their 40 rectangles marked, the dirty redraw by the
// forced walk (0 chosen, 1 squares, 2 lists), and the flush. Items are frames.
void BM_DirtyFrame(benchmark::State& state) {
  MapScene& scene = Scene();
  scene.Show(32, 0);
  screen::SetUnitWalk(static_cast<screen::UnitWalk>(state.range(0)));
  int step = 1;
  for (auto _ : state) {
    for (int i = 0; i < 20; ++i) {
      world::UNITINFO* unit = scene.Unit(i * 7 % kUnits);
      unit->Invalidate();
      unit->MoveBy(step, 0);
      unit->UpdateScreenRects();
      unit->Invalidate();
    }
    step = -step;
    screen::DrawMainDirtyRects();
    screen::FlushMapToScreen(false);
  }
  screen::SetUnitWalk(screen::UnitWalk::kChoose);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DirtyFrame)->ArgName("walk")->Arg(0)->Arg(1)->Arg(2);

// One rectangle of n x n squares in the middle of the units, redrawn by each walk at size 32 (0
// chosen, 1 squares, 2 lists): where the two cross. Items are rectangles.
void BM_RectangleWalk(benchmark::State& state) {
  MapScene& scene = Scene();
  scene.Show(32, 0);
  const int squares = static_cast<int>(state.range(0));
  const screen::Rect world{56 * 64, 56 * 64, 56 * 64 + squares * 64, 56 * 64 + squares * 64};
  screen::SetUnitWalk(static_cast<screen::UnitWalk>(state.range(1)));
  state.counters["chosen_lists"] =
      screen::ChooseUnitWalk(world) == screen::UnitWalk::kLists ? 1 : 0;
  for (auto _ : state) {
    screen::DrawDirtyRect(world);
  }
  screen::SetUnitWalk(screen::UnitWalk::kChoose);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RectangleWalk)
    ->ArgNames({"squares", "walk"})
    ->ArgsProduct({{1, 2, 4, 8, 12}, {0, 1, 2}});

// AddDirtyRect of a rectangle apart from the 50 entries of the list, all inside the view's world
// rectangle. Items are rectangles added.
void BM_AddDirtyRect(benchmark::State& state) {
  Scene().Show(32, 0);
  const platform::Rect& view = screen::MainMapView().worldRect;
  screen::DirtyRectList list;
  for (int i = 0; i < 50; ++i) {
    const int x = view.left + (i % 10) * 96;
    const int y = view.top + (i / 10) * 96;
    list.push_back({x, y, x + 64, y + 64});
  }
  const screen::Rect added{view.left, view.top + 600, view.left + 64, view.top + 664};
  for (auto _ : state) {
    screen::AddDirtyRect(added, list);
    list.pop_back();
  }
  state.counters["entries"] = static_cast<double>(list.size());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AddDirtyRect);

// The whole view flushed to the headless framebuffer.
void BM_Flush(benchmark::State& state) {
  Scene().Show(32, 0);
  const platform::Rect& world = screen::MainMapView().worldRect;
  for (auto _ : state) {
    screen::MainDirtyRects().push_back({world.left, world.top, world.right + 1, world.bottom + 1});
    screen::FlushMapToScreen(false);
  }
  state.SetItemsProcessed(state.iterations() * kViewPixels);
  state.SetBytesProcessed(state.iterations() * kViewBytes);
}
BENCHMARK(BM_Flush);

}  // namespace
