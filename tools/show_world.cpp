// show-world: the game's terrain drawing on a screen of the headless backend, over a view as large
// as the projected map.
#include "tools/show_world.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <utility>
#include <vector>

#include "core/resource_colors.h"
#include "core/resource_stream.h"
#include "os/backend.h"
#include "os/headless_backend.h"
#include "platform/screen.h"
#include "screen/color_tables.h"
#include "screen/map/map_view.h"
#include "screen/map/terrain_redraw.h"
#include "screen/map/tile_shading.h"
#include "screen/map/view_geometry.h"
#include "screen/screen_color.h"
#include "tools/palette_writer.h"
#include "world/screen_state.h"
#include "world/world_file.h"
#include "world/world_map.h"

namespace tools {
namespace {

// The screen of the headless backend for as long as the picture is drawn: its pixel format is
// what the colour tables are made in.
class HeadlessScreen {
 public:
  // The backend has to be in place before the screen starts on it, and the colour format is set up
  // last. A failed start is only recorded, for the caller to ask through started().
  HeadlessScreen() {
    os::SetBackend(std::make_unique<os::HeadlessBackend>(os::kPixelFormat565));
    started_ = platform::ScreenInit() == 0;
    screen::SetupHiColorFormat();
  }
  // Undone in reverse, so the screen is released while its backend still exists.
  ~HeadlessScreen() {
    platform::ScreenRelease();
    os::SetBackend(nullptr);
  }
  // A copy's destructor would release the same screen twice.
  HeadlessScreen(const HeadlessScreen&) = delete;
  HeadlessScreen& operator=(const HeadlessScreen&) = delete;
  bool started() const { return started_; }

 private:
  bool started_ = false;
};

// P6: the pixels in 8 bits a channel, each channel's bits repeated to fill its byte.
std::vector<uint8_t> Ppm(const std::vector<uint16_t>& pixels, int width, int height,
                         const core::PixelMasks& masks) {
  const std::string header =
      "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
  std::vector<uint8_t> bytes(header.begin(), header.end());
  // Shifts the mask and the pixel down to bit 0, then scales the value so that the mask's highest
  // becomes 255. With mask 0xF800 the shift is 11 and the mask becomes 31, so 31 gives 255 and 16
  // gives 131. An empty mask gives 0 and avoids dividing by zero.
  const auto channel = [](uint16_t pixel, uint16_t mask) {
    int shift = 0;
    while (mask != 0 && (mask & 1) == 0) {
      mask >>= 1;
      ++shift;
    }
    int bits = 0;
    for (uint16_t m = mask; m != 0; m >>= 1) {
      ++bits;
    }
    const int value = mask != 0 ? (pixel >> shift) & mask : 0;
    return static_cast<uint8_t>(bits > 0 ? value * 255 / mask : 0);
  };
  for (uint16_t pixel : pixels) {
    bytes.push_back(channel(pixel, masks.red));
    bytes.push_back(channel(pixel, masks.green));
    bytes.push_back(channel(pixel, masks.blue));
  }
  return bytes;
}

// What the drawing set up in the game's globals, put back when it is done.
class DrawingScope {
 public:
  DrawingScope() = default;
  // Sets the globals to empty values, not to what they held before, so a map loaded earlier does
  // not survive a call of ShowWorld.
  ~DrawingScope() {
    screen::FreeTileShading();
    world::worldMap = {};
    world::GameScreenState().GridOverlayOn = 0;
    screen::MainMapView() = {};
    screen::GetMapViewGeometry() = {};
    screen::MakeMapViewCurrent(screen::MainMapView());
  }
  DrawingScope(const DrawingScope&) = delete;
  DrawingScope& operator=(const DrawingScope&) = delete;
};

}  // namespace

bool ShowWorld(const std::string& worldPath, const std::string& imagePath, int squareSize, int tilt,
               std::string* error) {
  // The file is opened and parsed before any global is touched, so a bad path or file leaves the
  // game's state as it was.
  std::unique_ptr<core::ResourceStream> stream = core::OpenResourceStream(worldPath);
  if (stream == nullptr) {
    *error = "cannot open " + worldPath;
    return false;
  }
  world::WorldFileData file;
  if (world::ParseWorldFile(*stream, false, {}, &file) != world::kWorldLoaded) {
    *error = worldPath + ": not a world file the game can read";
    return false;
  }
  const HeadlessScreen headless;
  if (!headless.started()) {
    *error = "no screen to draw on";
    return false;
  }
  // Declared after the screen and so destroyed before it: the map and shading go while the backend
  // is still installed.
  const DrawingScope drawing;
  // Must come before the next line, which moves the file's contents, palette included, into the
  // map.
  screen::BuildShadedColorTables(file.palette.data());
  world::worldMap = world::MakeWorldMap(std::move(file), {});
  screen::AllocTileShading();
  world::GameScreenState().GridOverlayOn = 1;

  // Projected once around the map's middle, then again with the view placed over what that gave.
  screen::MapView& view = screen::MainMapView();
  screen::SetMapViewScale(view, squareSize, tilt);
  view.originX = static_cast<int16_t>(screen::LastWorldX() / 2);
  view.originY = static_cast<int16_t>(screen::LastWorldY() / 2);
  view.offsetX = 0;
  view.offsetY = 0;
  const platform::Rect whole{0, 0, screen::LastWorldX(), screen::LastWorldY()};
  screen::MakeMapViewCurrent(view);
  screen::RedrawMapRect(whole, false);
  // Starting from the opposite extremes lets the first corner set all four bounds.
  int left = INT_MAX;
  int top = INT_MAX;
  int right = INT_MIN;
  int bottom = INT_MIN;
  // Runs up to and including the map's size because it visits corners, not squares: 112 squares in
  // a row have 113 corners.
  for (int row = 0; row <= world::worldMap.mapHeight; ++row) {
    for (int column = 0; column <= world::worldMap.mapWidth; ++column) {
      const screen::ViewPoint p = screen::VertexPoint(column, row);
      left = std::min(left, p.x);
      top = std::min(top, p.y);
      right = std::max(right, p.x);
      bottom = std::max(bottom, p.y);
    }
  }
  // Both end pixels count, hence the + 1. If the corners span x from -300 to 299, the width is 600
  // and the offset 300 moves the leftmost corner to 0. Sizes and offsets are stored in 16 bits, so
  // the projected map must stay within 32,767 pixels each way.
  view.width = static_cast<int16_t>(right - left + 1);
  view.height = static_cast<int16_t>(bottom - top + 1);
  view.offsetX = static_cast<int16_t>(-left);
  view.offsetY = static_cast<int16_t>(-top);
  view.clip = {0, 0, view.width - 1, view.height - 1};
  view.worldRect = whole;
  // Made current again so that the second projection uses the new size and offsets.
  screen::MakeMapViewCurrent(view);
  std::vector<uint16_t>& pixels = screen::GetMapViewGeometry().terrainBuffer;
  // Cleared to 0, which stays as black wherever the tilted map leaves the picture's rectangle
  // uncovered.
  pixels.assign(static_cast<size_t>(view.width) * view.height, 0);
  screen::RedrawMapRect(whole, false);
  screen::DrawTerrainRect(whole.left, whole.top, whole.right, whole.bottom);
  // `pixels` refers to the global view's buffer, so the picture has to be written here, before
  // DrawingScope empties that geometry on return.
  return WriteDataFile(
      imagePath, Ppm(pixels, view.width, view.height, screen::CurrentHiColorFormat().masks), error);
}

}  // namespace tools
