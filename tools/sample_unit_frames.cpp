// Sample map pictures: the icons' body and turret shapes turned to each facing, at the size the
// map draws them, with their silhouettes as shadows.
#include "tools/sample_unit_frames.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>
#include <vector>

#include "core/resource_names.h"
#include "platform/rle_frame_set.h"
#include "tools/rle_frame_writer.h"
#include "tools/sample_unit_icons.h"
#include "world/unit_type_ids.h"
#include "world/unit_types.h"

namespace tools {
namespace {

constexpr int kFacings = 8;
constexpr uint8_t kShadowPixel = 1;
constexpr int kTreePictures = 4;

bool Turns(const world::UnitTypeInfo& type) {
  constexpr uint32_t kMobile =
      world::kMobileLandUnit | world::kMobileSeaUnit | world::kMobileAirUnit;
  return (type.flags & kMobile) != 0 &&
         (type.flags & (world::kMissileUnit | world::kExploding)) == 0;
}

bool HasTurret(const world::UnitTypeInfo& type) {
  return (type.flags & (world::kTurretSprite | world::kSpinningTurret)) != 0;
}

// Types whose pictures the set draws elsewhere (effects with frames of their own).
bool HasOwnPictures(int type) {
  return type == world::kSmokeTrailType || type == world::kStasisBubbleType;
}

// The picture turned clockwise by direction x 45 degrees about its centre, nearest pixel.
RleFramePicture Turned(const RleFramePicture& picture, int direction) {
  RleFramePicture out = picture;
  const double angle = direction * std::numbers::pi / 4;
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  const double cx = (picture.width - 1) / 2.0;
  const double cy = (picture.height - 1) / 2.0;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const double dx = x - cx;
      const double dy = y - cy;
      const auto sx = static_cast<int>(std::lround(cx + dx * c + dy * s));
      const auto sy = static_cast<int>(std::lround(cy - dx * s + dy * c));
      const bool inside = sx >= 0 && sy >= 0 && sx < picture.width && sy < picture.height;
      out.pixels[static_cast<size_t>(y) * picture.width + x] =
          inside ? picture.pixels[static_cast<size_t>(sy) * picture.width + sx] : 0;
    }
  }
  return out;
}

RleFramePicture Silhouette(RleFramePicture picture) {
  for (uint8_t& pixel : picture.pixels) {
    pixel = pixel != 0 ? kShadowPixel : 0;
  }
  return picture;
}

// A deposit's picture of amount index + 1: the body with a bar along its foot as long as the
// amount's share of 16.
RleFramePicture DepositAmount(RleFramePicture body, int index) {
  const int length = (index + 1) * body.width / world::kDepositPictures;
  const uint8_t colour = *std::max_element(body.pixels.begin(), body.pixels.end());
  for (int x = 0; x < length; ++x) {
    body.pixels[static_cast<size_t>(body.height - 1) * body.width + x] = colour;
  }
  return body;
}

std::vector<RleFramePicture> ImageFrames(int id, const world::UnitTypeInfo& type) {
  // The map draws a picture 2 world pixels a pixel, full-scale ones 1; so the design's 32 pixels
  // fill the unit's square (two for a building) at the same scale the icons are reduced by.
  const int scale = world::IconReduction(type);
  const RleFramePicture body = SampleUnitBody(type, scale);
  std::vector<RleFramePicture> frames;
  if (world::IsDepositMarkerType(id)) {
    for (int amount = 0; amount < world::kDepositPictures; ++amount) {
      frames.push_back(DepositAmount(body, amount));
    }
    return frames;
  }
  if (id == world::kTree) {
    // Four trees: the same one seen from four sides.
    for (int side = 0; side < kTreePictures; ++side) {
      frames.push_back(Turned(body, 2 * side));
    }
    return frames;
  }
  for (int facing = 0; facing < (Turns(type) ? kFacings : 1); ++facing) {
    frames.push_back(Turned(body, facing));
  }
  if (HasTurret(type)) {
    const RleFramePicture turret = SampleUnitTurret(scale);
    for (int facing = 0; facing < kFacings; ++facing) {
      frames.push_back(Turned(turret, facing));
    }
  }
  return frames;
}

}  // namespace

void AddSampleUnitFrames(ResourceFileWriter* file) {
  std::set<std::string> added;
  for (int id = 0; id < world::kUnitTypeCount; ++id) {
    const world::UnitTypeInfo& type = world::DefaultUnitTypes[id];
    const char* image = core::ResourceName(type.imageResource);
    if (HasOwnPictures(id) || image == nullptr || !added.insert(image).second) {
      continue;
    }
    const std::vector<RleFramePicture> frames = ImageFrames(id, type);
    file->Add(image, platform::kRleKindUnit, WriteRleFrameSet(frames, platform::kRleKindUnit));
    const char* shadow = core::ResourceName(type.shadowResource);
    if (shadow != nullptr && added.insert(shadow).second) {
      std::vector<RleFramePicture> shadows;
      for (const RleFramePicture& frame : frames) {
        shadows.push_back(Silhouette(frame));
      }
      file->Add(shadow, platform::kRleKindShadow,
                WriteRleFrameSet(shadows, platform::kRleKindShadow));
    }
  }
}

FrameDataRecord SampleFrameDataRecord(const std::string& name) {
  FrameDataRecord record;
  for (int id = 0; id < world::kUnitTypeCount; ++id) {
    const world::UnitTypeInfo& type = world::DefaultUnitTypes[id];
    const char* own = core::ResourceName(type.frameDataResource);
    if (HasOwnPictures(id) || own == nullptr || name != own) {
      continue;
    }
    if (Turns(type)) {
      record.bodyFrames = kFacings;
    }
    if (HasTurret(type)) {
      record.turretFrames = kFacings;
    }
  }
  return record;
}

}  // namespace tools
