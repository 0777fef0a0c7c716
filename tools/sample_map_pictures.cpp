// Drawing the map view's sample pictures. Sprites are keyed by their first pixel, so each keeps
// palette index 0 in its top-left corner.
#include "tools/sample_map_pictures.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/resource_archive.h"
#include "tools/caption_font.h"
#include "tools/sample_colors.h"

namespace tools {
namespace {

constexpr uint8_t kKey = 0;
constexpr double kCentre = (kTileMaskSize - 1) / 2.0;
constexpr double kIsland = 11.0;  // radius of a lit or dark island
constexpr double kSpur = 6.0;     // half width of a spur toward a corner

// Distance from (x, y) to the segment from the square's centre to (ex, ey).
double FromSpur(double x, double y, double ex, double ey) {
  const double dx = ex - kCentre;
  const double dy = ey - kCentre;
  const double t =
      std::clamp(((x - kCentre) * dx + (y - kCentre) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
  return std::hypot(x - (kCentre + t * dx), y - (kCentre + t * dy));
}

bool InIsland(double x, double y) { return std::hypot(x - kCentre, y - kCentre) <= kIsland; }

// A tongue of the own shade reaching in from the side (dx, dy) to the middle.
bool InTongue(double x, double y, int dx, int dy) {
  const bool towardSide = dx != 0 ? (x - kCentre) * dx >= 0 : (y - kCentre) * dy >= 0;
  const double across = dx != 0 ? std::abs(y - kCentre) : std::abs(x - kCentre);
  return (towardSide && across <= kIsland) || InIsland(x, y);
}

// Whether texel (x, y) of edge pattern `edge` takes the blend table.
bool Blends(int edge, int x, int y) {
  const double fx = x;
  const double fy = y;
  const double last = kTileMaskSize - 1;
  switch (edge) {
    case 1:  // an island
      return !InIsland(fx, fy);
    case 2:  // the corner toward the upper left
      return x + y < kTileMaskSize - 1;
    case 3:  // upper right
      return y < x;
    case 4:  // lower left
      return x < y;
    case 5:  // lower right
      return x + y > kTileMaskSize - 1;
    case 6:  // a tongue from the left
      return !InTongue(fx, fy, -1, 0);
    case 7:  // from the right
      return !InTongue(fx, fy, 1, 0);
    case 8:  // from above
      return !InTongue(fx, fy, 0, -1);
    case 9:  // from below
      return !InTongue(fx, fy, 0, 1);
    case 10:  // a spur toward the upper right
      return FromSpur(fx, fy, last, 0) > kSpur && !InIsland(fx, fy);
    case 11:  // upper left
      return FromSpur(fx, fy, 0, 0) > kSpur && !InIsland(fx, fy);
    case 12:  // lower left
      return FromSpur(fx, fy, 0, last) > kSpur && !InIsland(fx, fy);
    case 13:  // lower right
      return FromSpur(fx, fy, last, last) > kSpur && !InIsland(fx, fy);
    case 14:  // upper right and lower left
      return FromSpur(fx, fy, last, 0) > kSpur && FromSpur(fx, fy, 0, last) > kSpur;
    case 15:  // upper left and lower right
      return FromSpur(fx, fy, 0, 0) > kSpur && FromSpur(fx, fy, last, last) > kSpur;
    case 16: {  // a waypoint: a ring with a dot
      const double r = std::hypot(fx - kCentre, fy - kCentre);
      return (r >= 8.0 && r <= 11.0) || r <= 3.0;
    }
    default:
      return false;
  }
}

std::vector<uint8_t> Sprite(const Canvas& canvas, int hotX, int hotY, int colorTable) {
  return WritePicture(canvas.width, canvas.height, hotX, hotY, colorTable, canvas.pixels);
}

// A light bulb: the unit waits for its turn to move on.
std::vector<uint8_t> WaitingMarker(int colorTable) {
  Canvas canvas(16, 22, kKey);
  canvas.FillCircle(8, 7, 6, kYellow);
  canvas.FillCircle(6, 5, 2, kWhite);
  canvas.FillRect(5, 13, 6, 3, kYellow);
  canvas.FillRect(5, 16, 6, 4, kGrey);
  canvas.FillRect(5, 17, 6, 1, kDarkGrey);
  return Sprite(canvas, 8, 21, colorTable);
}

// Status icons, 11 x 11: a green arrow (speed left), a red cross-hair (shots left), a red cross on
// black (disabled).
std::vector<uint8_t> SpeedIcon(int colorTable) {
  Canvas canvas(11, 11, kKey);
  canvas.FillCircle(5, 5, 5, kGreen);
  for (int i = 0; i < 4; ++i) {
    canvas.FillRect(3 + i, 2 + i, 2, 7 - 2 * i, kWhite);
  }
  return Sprite(canvas, 0, 0, colorTable);
}

std::vector<uint8_t> ShotsIcon(int colorTable) {
  Canvas canvas(11, 11, kKey);
  canvas.FillCircle(5, 5, 5, kRed);
  canvas.FillCircle(5, 5, 3, kBlack);
  canvas.FillRect(5, 0, 1, 11, kWhite);
  canvas.FillRect(0, 5, 11, 1, kWhite);
  return Sprite(canvas, 0, 0, colorTable);
}

std::vector<uint8_t> DisabledIcon(int colorTable) {
  Canvas canvas(11, 11, kKey);
  canvas.FillRect(1, 1, 9, 9, kBlack);
  for (int i = 1; i < 10; ++i) {
    canvas.FillRect(i, i, 1, 1, kRed);
    canvas.FillRect(10 - i, i, 1, 1, kRed);
    canvas.FillRect(i + 1, i, 1, 1, kRed);
    canvas.FillRect(9 - i, i, 1, 1, kRed);
  }
  return Sprite(canvas, 0, 0, colorTable);
}

// Build marker frame i of 5: four green arrow heads pointing in at the square, closing in.
std::vector<uint8_t> BuildMarker(int frame, int colorTable) {
  constexpr int kSize = 40;
  Canvas canvas(kSize, kSize, kKey);
  const int inset = 2 + frame * 2;
  for (int i = 0; i < 6; ++i) {
    const int w = 12 - 2 * i;
    const int at = (kSize - w) / 2;
    canvas.FillRect(at, inset + i, w, 1, kBrightGreen);              // from above
    canvas.FillRect(at, kSize - 1 - inset - i, w, 1, kBrightGreen);  // from below
    canvas.FillRect(inset + i, at, 1, w, kBrightGreen);              // from the left
    canvas.FillRect(kSize - 1 - inset - i, at, 1, w, kBrightGreen);  // from the right
  }
  canvas.FillCircle(kSize / 2, kSize / 2, 3, kWhite);
  return Sprite(canvas, kSize / 2, kSize / 2, colorTable);
}

// A slider knob, 14 x 7, in the colour of its frame's picture set, with a mark: "Z" for zoom, a
// notch for tilt.
std::vector<uint8_t> SliderMarker(uint8_t colour, bool tilt, int colorTable) {
  Canvas canvas(14, 7, kKey);
  canvas.FillRect(1, 0, 12, 7, colour);
  canvas.FillRect(1, 0, 12, 1, kWhite);
  canvas.FillRect(1, 6, 12, 1, kDarkestGrey);
  if (tilt) {
    canvas.FillRect(6, 2, 2, 3, kBlack);
  } else {
    canvas.FillRect(4, 2, 6, 1, kBlack);
    canvas.FillRect(7, 3, 2, 1, kBlack);
    canvas.FillRect(5, 3, 2, 1, kBlack);
    canvas.FillRect(4, 4, 6, 1, kBlack);
  }
  return Sprite(canvas, 7, 3, colorTable);
}

}  // namespace

std::vector<uint8_t> TileMaskTexels() {
  std::vector<uint8_t> texels;
  texels.reserve(static_cast<size_t>(kTileMaskSize) * kTileMaskSize * kTileMaskCount);
  for (int edge = 0; edge < kTileMaskCount; ++edge) {
    for (int y = 0; y < kTileMaskSize; ++y) {
      for (int x = 0; x < kTileMaskSize; ++x) {
        texels.push_back(Blends(edge, x, y) ? 1 : 0);
      }
    }
  }
  return texels;
}

void AddSampleMapPictures(ResourceFileWriter* file, int colorTable) {
  file->Add("TILEMASK", core::kResourceKindPicture,
            WritePicture(kTileMaskSize, kTileMaskSize * kTileMaskCount, 0, 0, colorTable,
                         TileMaskTexels()));
  file->Add("BULB", core::kResourceKindPicture, WaitingMarker(colorTable));
  file->Add("IL_SPEED", core::kResourceKindPicture, SpeedIcon(colorTable));
  file->Add("IL_SHOTS", core::kResourceKindPicture, ShotsIcon(colorTable));
  file->Add("IL_DSBLD", core::kResourceKindPicture, DisabledIcon(colorTable));
  for (int frame = 0; frame < 5; ++frame) {
    file->Add("BLDMRK" + std::to_string(frame + 1), core::kResourceKindPicture,
              BuildMarker(frame, colorTable));
  }
  // Human frames orange, alien violet, the scenario editor cyan.
  file->Add("HMNZOOM", core::kResourceKindPicture, SliderMarker(kOrange, false, colorTable));
  file->Add("H5ZOOM1", core::kResourceKindPicture, SliderMarker(kOrange, false, colorTable));
  file->Add("ALNZOOM", core::kResourceKindPicture, SliderMarker(kViolet, false, colorTable));
  file->Add("A5ZOOM1", core::kResourceKindPicture, SliderMarker(kViolet, false, colorTable));
  file->Add("SCNZOOM", core::kResourceKindPicture, SliderMarker(kCyan, false, colorTable));
  file->Add("HMNROTAT", core::kResourceKindPicture, SliderMarker(kOrange, true, colorTable));
  file->Add("H5ZOOM2", core::kResourceKindPicture, SliderMarker(kOrange, true, colorTable));
  file->Add("ALNROTAT", core::kResourceKindPicture, SliderMarker(kViolet, true, colorTable));
  file->Add("A5ZOOM2", core::kResourceKindPicture, SliderMarker(kViolet, true, colorTable));
}

}  // namespace tools
