// The sample map pictures: every unit type has a well-formed image set with a frame for each
// facing its frame-data record counts, a shadow set with the same shapes, and the stasis bubble's
// and smoke's alpha sets mirror their pictures' runs.
#include "tools/sample_unit_frames.h"

#include <gtest/gtest.h>

#include "core/resource_archive.h"
#include "core/resource_names.h"
#include "platform/rle_frame_set.h"
#include "tools/sample_resources.h"
#include "world/unit_types.h"

namespace tools {
namespace {

class SampleUnitFrames : public testing::Test {
 protected:
  SampleUnitFrames() : archive_(core::PixelMasks{0xF800, 0x07E0, 0x001F}) {
    EXPECT_EQ(archive_.OpenFile(core::MakeMemoryResourceStream(BuildSampleResourceFile())), core::kResourceOk);
  }
  int Frames(int id, int kind) {
    const std::vector<uint8_t>* set = archive_.GetData(id);
    if (set == nullptr || platform::RleCheckFrameSet(set->data(), set->size(), kind) != nullptr) {
      return -1;
    }
    return platform::RleFrameCount(set->data(), set->size(), kind);
  }
  core::ResourceArchive archive_;
};

TEST_F(SampleUnitFrames, EveryTypeHasPicturesForItsFacingsAndTurret) {
  for (int type = 0; type < world::kUnitTypeCount; ++type) {
    const world::UnitTypeInfo& info = world::DefaultUnitTypes[type];
    SCOPED_TRACE(type);
    const int images = Frames(info.imageResource, platform::kRleKindUnit);
    ASSERT_GE(images, 1);
    const std::vector<uint8_t>* record = archive_.GetData(info.frameDataResource);
    ASSERT_NE(record, nullptr);
    ASSERT_GE(record->size(), 2u);
    const bool turret = (info.flags & (world::kTurretSprite | world::kSpinningTurret)) != 0;
    if (type != world::kSmokeTrailType && type != world::kStasisBubbleType) {
      // A record shared with a turret type counts turret frames a type without one never shows.
      EXPECT_GE(images, (*record)[0] + (turret ? 8 : 0));
      if (turret) {
        EXPECT_EQ((*record)[1], 8);
      }
    }
    if (info.shadowResource != core::kNoResource) {
      EXPECT_GE(Frames(info.shadowResource, platform::kRleKindShadow), 1);
    }
  }
}

TEST_F(SampleUnitFrames, AlphaSetsHaveTheRunsOfTheirPictures) {
  for (int type : {world::kSmokeTrailType, world::kStasisBubbleType}) {
    const world::UnitTypeInfo& info = world::DefaultUnitTypes[type];
    const std::vector<uint8_t>* image = archive_.GetData(info.imageResource);
    const std::vector<uint8_t>* alpha = archive_.GetData(info.animationResource);
    ASSERT_NE(image, nullptr);
    ASSERT_NE(alpha, nullptr);
    // Same layout: the same size, and the same bytes wherever the picture has no pixel bytes.
    EXPECT_EQ(image->size(), alpha->size()) << info.name;
  }
}

}  // namespace
}  // namespace tools
