// The sample unit-type icons: a body shape by the kind of unit, a team-marker band across it, and
// a turret for the types that have one.
#include "tools/sample_unit_icons.h"

#include <set>
#include <string>
#include <vector>

#include "core/resource_names.h"
#include "platform/rle_frame_set.h"
#include "tools/caption_font.h"
#include "tools/rle_frame_writer.h"
#include "tools/sample_colors.h"
#include "world/unit_flags.h"
#include "world/unit_types.h"

namespace tools {
namespace {

constexpr uint8_t kMarker = 1;  // painted in the team's colour by the game
constexpr int kIconSize = 32;   // after the lists' reduction
constexpr uint32_t kAirUnit = 0x40;
constexpr uint32_t kSeaUnit = 0x80;
constexpr uint32_t kLandUnit = 0x100;

// Draws in a 32 x 32 design space, each design pixel `scale` pixels wide.
struct Design {
  Canvas canvas;
  int scale;

  void Rect(int x, int y, int w, int h, uint8_t colour) {
    canvas.FillRect(x * scale, y * scale, w * scale, h * scale, colour);
  }
  void Disc(int cx, int cy, int radius, uint8_t colour) {
    canvas.FillCircle(cx * scale, cy * scale, radius * scale, colour);
  }
};

tools::RleFramePicture Frame(const Design& design) {
  const auto size = static_cast<int16_t>(design.canvas.width);
  return {size, size, static_cast<int16_t>(size / 2), static_cast<int16_t>(size / 2), design.canvas.pixels};
}

}  // namespace

RleFramePicture SampleUnitBody(const world::UnitTypeInfo& type, int scale) {
  Design d{Canvas(kIconSize * scale, kIconSize * scale, 0), scale};
  if ((type.flags & world::kBuilding) != 0) {
    d.Rect(3, 5, 26, 24, kGrey);
    d.Rect(5, 7, 22, 20, kLightGrey);
    d.Rect(13, 19, 6, 10, kDarkestGrey);  // the door
  } else if ((type.flags & kAirUnit) != 0) {
    d.Rect(14, 3, 4, 26, kLightGrey);  // fuselage
    d.Rect(3, 12, 26, 5, kLightGrey);  // wings
    d.Rect(9, 25, 14, 3, kLightGrey);  // tail
  } else if ((type.flags & kSeaUnit) != 0) {
    d.Rect(10, 4, 12, 24, kBlue);
    d.Disc(16, 8, 6, kBlue);
  } else if ((type.flags & kLandUnit) != 0) {
    d.Rect(7, 5, 18, 22, kGreen);
    d.Rect(5, 5, 3, 22, kDarkestGrey);  // tracks
    d.Rect(24, 5, 3, 22, kDarkestGrey);
  } else {
    d.Disc(16, 16, 11, kOrange);
  }
  // Only the types the player selects carry team markers; the others share the colour table, whose
  // marker entry holds whichever team drew last.
  d.Rect(8, 14, 16, 3, (type.flags & world::kSelectable) != 0 ? kMarker : kDarkestGrey);
  return Frame(d);
}

RleFramePicture SampleUnitTurret(int scale) {
  Design d{Canvas(kIconSize * scale, kIconSize * scale, 0), scale};
  d.Disc(16, 16, 5, kDarkGrey);
  d.Rect(15, 3, 3, 13, kDarkGrey);  // the barrel, pointing north (direction 0)
  return Frame(d);
}

void AddSampleUnitIcons(ResourceFileWriter* file) {
  std::set<std::string> added;
  for (const world::UnitTypeInfo& type : world::DefaultUnitTypes) {
    const char* name = core::ResourceName(type.iconResource);
    if (name == nullptr || !added.insert(name).second) {
      continue;
    }
    const int scale = world::IconReduction(type);
    std::vector<RleFramePicture> frames = {SampleUnitBody(type, scale)};
    if ((type.flags & (world::kTurretSprite | world::kSpinningTurret)) != 0) {
      frames.push_back(SampleUnitTurret(scale));
    }
    file->Add(name, platform::kRleKindUnit, WriteRleFrameSet(frames, platform::kRleKindUnit));
  }
}

}  // namespace tools
