// The mission report's sample picture, drawn in the game palette.
#include "tools/sample_mission_report.h"

#include "core/resource_archive.h"
#include "tools/caption_font.h"
#include "tools/sample_colors.h"

namespace tools {
namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kStars = 140;

std::vector<uint8_t> ReportPicture(const std::vector<uint8_t>& palette) {
  Canvas canvas(kWidth, kHeight, kBlack);
  // The sky darkens upwards in bands.
  const uint8_t bands[] = {Cube(0, 0, 0), Cube(0, 0, 1), Cube(1, 0, 1), Cube(1, 0, 0)};
  for (int band = 0; band < 4; ++band) {
    canvas.FillRect(0, band * 100, kWidth, 100, bands[band]);
  }
  // Stars from a fixed sequence, so the picture is the same every time.
  uint32_t seed = 20061;
  for (int star = 0; star < kStars; ++star) {
    seed = seed * 1103515245 + 12345;
    const int x = static_cast<int>((seed >> 8) % kWidth);
    seed = seed * 1103515245 + 12345;
    const int y = static_cast<int>((seed >> 8) % 380);
    canvas.Set(x, y, star % 5 == 0 ? kPaleCyan : kLightGrey);
  }
  // The planet's rim across the bottom, lit from the left.
  canvas.FillCircle(320, 1400, 1010, Cube(2, 1, 0));
  canvas.FillCircle(330, 1410, 1000, Cube(1, 0, 0));
  // The title plate and the frame.
  canvas.FillRect(70, 6, 500, 28, Cube(1, 1, 0));
  canvas.Frame(70, 6, 500, 28, 2, Cube(4, 3, 1));
  canvas.Frame(4, 4, kWidth - 8, kHeight - 8, 2, Cube(3, 2, 1));
  canvas.Frame(8, 74, 624, 292, 1, Cube(3, 2, 1));
  return WritePalettePicture(0, 0, canvas.width, canvas.height, palette, canvas.pixels);
}

}  // namespace

void AddSampleMissionReport(ResourceFileWriter* file, const std::vector<uint8_t>& palette) {
  file->Add("ENDGAME1", core::kResourceKindPalettePicture, ReportPicture(palette));
}

}  // namespace tools
