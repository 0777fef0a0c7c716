// Unit types' frame sets loaded on first use, at full size or halved, and run-time records filled
// from their defaults.
#include "screen/unit_type_graphics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/resources.h"
#include "core/settings.h"
#include "platform/rle_frame_set.h"
#include "tests/core/resource_fixture.h"
#include "tools/resource_writer.h"
#include "tools/rle_frame_writer.h"
#include "world/unit_types.h"

namespace screen {
namespace {

using core::test_support::kRgb565;
using core::test_support::Stream;
using platform::kRleKindEffect;
using platform::kRleKindShadow;
using platform::kRleKindUnit;
using world::UnitTypeInfo;

constexpr int kBubble = world::kStasisBubbleType;  // image, shadow and second animation
constexpr int kTank = 38;                          // image only
constexpr int kRadar = 0;                          // nothing at all
constexpr int kScout = 37;                         // a damaged image

// Frames of the given size, every pixel drawn.
std::vector<uint8_t> FrameSet(int kind, int frames, int width, int height) {
  // Frames have their hot spot at (0, 0) and one plain colour, because the tests only look at
  // sizes and at whether a set decodes.
  std::vector<tools::RleFramePicture> pictures;
  for (int i = 0; i < frames; ++i) {
    pictures.push_back({static_cast<int16_t>(width), static_cast<int16_t>(height), 0, 0,
                        std::vector<uint8_t>(static_cast<size_t>(width * height), 7)});
  }
  return tools::WriteRleFrameSet(pictures, kind);
}

// The widths of a frame set's frames.
std::vector<int> Widths(const std::vector<uint8_t>* set, int kind) {
  std::vector<int> widths;
  // A null set gives an empty list, so a type with no resource can be compared with {} in the
  // tables below.
  if (set == nullptr) {
    return widths;
  }
  const int count = platform::RleFrameCount(set->data(), set->size(), kind);
  for (int i = 0; i < count; ++i) {
    platform::RleFrame frame{};
    // A frame that fails to decode is left out, so a set whose frames are all damaged also gives
    // an empty list. Where null matters, the pointer itself has to be checked.
    if (platform::RleGetFrame(set->data(), set->size(), kind, i, &frame)) {
      widths.push_back(frame.width);
    }
  }
  return widths;
}

// Each test runs on a fresh archive over a small resource file built in memory, holding full
// graphics for one type, an image alone for another, a damaged image for a third and nothing for
// the radar. The archive and the settings are global, so both are put back after each test.
class UnitTypeGraphicsTest : public testing::Test {
 protected:
  void SetUp() override {
    tools::ResourceFileWriter file;
    tools::FrameDataRecord tank;
    tank.bodyFrames = 8;
    tank.turretFrames = 8;
    // This offset is negative so that reading it back also proves the sign survives the byte it is
    // stored in.
    tank.turretOffsets[3][0] = -4;
    file.Add(core::ResourceName(world::DefaultUnitTypes[kTank].frameDataResource),
             core::kResourceKindRecord, tools::WriteFrameDataRecord(tank));
    file.Add("BOBBLE", kRleKindUnit, FrameSet(kRleKindUnit, 2, 40, 10));
    file.Add("S_BOBBLE", kRleKindShadow, FrameSet(kRleKindShadow, 2, 30, 6));
    file.Add("AM_BOBBL", kRleKindEffect, FrameSet(kRleKindEffect, 3, 21, 9));
    file.Add("TANK", kRleKindUnit, FrameSet(kRleKindUnit, 8, 64, 64));
    std::vector<uint8_t> damaged = FrameSet(kRleKindUnit, 1, 16, 16);
    // Three bytes cut from the end leave the last frame's data short, while the set is still found
    // under its name.
    damaged.resize(damaged.size() - 3);
    file.Add("SCOUT", kRleKindUnit, damaged);
    // A new archive drops whatever an earlier test left in the cache, which would otherwise be
    // returned in place of this file's data.
    core::Resources() = core::ResourceArchive(kRgb565);
    ASSERT_EQ(core::Resources().OpenFile(Stream(file)), core::kResourceOk);
    SetEnhancedGraphics(1);
  }
  void TearDown() override {
    SetEnhancedGraphics(1);
    core::Resources() = core::ResourceArchive();
  }

  static void SetEnhancedGraphics(int on) {
    core::GlobalSettings().SetSettingInt(core::SettingKey::enhanced_graphics, on);
  }

  // A run-time record of the type, filled from its defaults.
  static UnitTypeInfo Record(int type) {
    UnitTypeInfo record;
    InitUnitTypeFromDefaults(record, world::DefaultUnitTypes[type]);
    return record;
  }
};

TEST_F(UnitTypeGraphicsTest, FillingCopiesTheDefaultsLoadsFrameDataAndForgetsGraphics) {
  UnitTypeInfo record;
  const std::vector<uint8_t> stale = {1, 2, 3};
  // The three pointers start out non-null, since a record that was already null could not show
  // that filling clears them.
  record.image = record.shadow = record.animation = &stale;
  InitUnitTypeFromDefaults(record, world::DefaultUnitTypes[kTank]);
  EXPECT_STREQ(record.name, "Tank");
  EXPECT_EQ(record.flags, world::DefaultUnitTypes[kTank].flags);
  EXPECT_EQ(record.iconResource, world::DefaultUnitTypes[kTank].iconResource);
  EXPECT_EQ(record.image, nullptr);
  EXPECT_EQ(record.shadow, nullptr);
  EXPECT_EQ(record.animation, nullptr);
  ASSERT_NE(record.frameData, nullptr);
  // The record points at the cache's own data and not at a copy, so the two addresses must be
  // equal.
  EXPECT_EQ(record.frameData, core::GetResourceData(record.frameDataResource));
  // Four leading bytes and two for each of eight directions make 4 + 8 * 2 = 20. Direction 3
  // therefore starts at byte 4 + 3 * 2 = 10, where the -4 from SetUp is read as a signed byte.
  ASSERT_EQ(record.frameData->size(), 20u);
  EXPECT_EQ((*record.frameData)[0], 8);
  EXPECT_EQ(static_cast<int8_t>((*record.frameData)[4 + 3 * 2]), -4);

  // A frame-data record that no file holds is no failure.
  EXPECT_EQ(Record(kRadar).frameData, nullptr);
}

TEST_F(UnitTypeGraphicsTest, LoadsOnceAndOnlyWhatTheResourcesHold) {
  struct Case {
    int type;
    std::vector<int> image;
    std::vector<int> shadow;
    std::vector<int> animation;
  };
  // The expected values are frame widths: the tank's eight frames give eight times 64, and the
  // scout's cut image gives none.
  const Case cases[] = {
      {kBubble, {40, 40}, {30, 30}, {21, 21, 21}},
      {kTank, std::vector<int>(8, 64), {}, {}},
      {kRadar, {}, {}, {}},
      {kScout, {}, {}, {}},
  };
  for (const Case& c : cases) {
    UnitTypeInfo record = Record(c.type);
    LoadUnitTypeGraphics(record, c.type);
    EXPECT_EQ(Widths(record.image, kRleKindUnit), c.image) << c.type;
    EXPECT_EQ(Widths(record.shadow, kRleKindShadow), c.shadow) << c.type;
    EXPECT_EQ(Widths(record.animation, kRleKindEffect), c.animation) << c.type;
  }

  UnitTypeInfo record = Record(kBubble);
  LoadUnitTypeGraphics(record, kBubble);
  const std::vector<uint8_t>* image = record.image;
  // The image is looked up by the type number itself, while the shadow and animation have resource
  // numbers of their own in the record.
  EXPECT_EQ(image, core::GetResourceData(kBubble));
  const std::vector<uint8_t> other = {9};
  // The shadow is swapped for a marker that a second load would overwrite if it did not stop at
  // the image already set.
  record.shadow = &other;
  LoadUnitTypeGraphics(record, kBubble);
  EXPECT_EQ(record.image, image);
  EXPECT_EQ(record.shadow, &other) << "an image already loaded means nothing is loaded again";

  ResetUnitTypeGraphics(record);
  EXPECT_EQ(record.image, nullptr);
  EXPECT_EQ(record.shadow, nullptr);
  EXPECT_EQ(record.animation, nullptr);
}

TEST_F(UnitTypeGraphicsTest, WithoutEnhancedGraphicsTheCacheHoldsHalfSizeCopies) {
  SetEnhancedGraphics(0);
  // Twice, as after a refill that did not flush the cache: the copy is made from the file again,
  // never from the copy already cached.
  for (int round = 0; round < 2; ++round) {
    // The record is new in each round, so its image is null and loading runs again while the cache
    // still holds the halved copies. Halving one of those would give 10 instead of 20 in the
    // second round.
    UnitTypeInfo record = Record(kBubble);
    LoadUnitTypeGraphics(record, kBubble);
    EXPECT_EQ(Widths(record.image, kRleKindUnit), (std::vector<int>{20, 20})) << round;
    EXPECT_EQ(Widths(record.shadow, kRleKindShadow), (std::vector<int>{15, 15})) << round;
    // An odd width rounds up: 21 becomes 11, not 10.
    EXPECT_EQ(Widths(record.animation, kRleKindEffect), (std::vector<int>{11, 11, 11})) << round;
    EXPECT_EQ(record.image, core::GetResourceData(kBubble));
    EXPECT_EQ(record.shadow, core::GetResourceData(record.shadowResource));
    EXPECT_EQ(record.animation, core::GetResourceData(record.animationResource));
  }
  // A set that cannot be decoded cannot be halved either, and the record must end up with null and
  // not with the damaged data.
  UnitTypeInfo damaged = Record(kScout);
  LoadUnitTypeGraphics(damaged, kScout);
  EXPECT_EQ(damaged.image, nullptr);
}

}  // namespace
}  // namespace screen
