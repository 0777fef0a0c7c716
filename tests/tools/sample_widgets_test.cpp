// The sample widget pictures and unit icons: present with the kinds the widgets read, the water
// mask's dry land black, and every icon a well-formed frame set that the lists bring to 32 pixels.
#include "tools/sample_widgets.h"

#include <gtest/gtest.h>

#include <string>

#include "core/resource_archive.h"
#include "core/resource_names.h"
#include "platform/rle_frame_set.h"
#include "tools/sample_resources.h"
#include "world/unit_types.h"

namespace tools {
namespace {

class SampleWidgets : public testing::Test {
 protected:
  // The masks describe 16-bit pixels with 5 red, 6 green and 5 blue bits. Each test gets a fixture
  // and archive of its own. EXPECT is used because ASSERT returns from its function, which a
  // constructor does not allow.
  SampleWidgets() : archive_(core::PixelMasks{0xF800, 0x07E0, 0x001F}) {
    EXPECT_EQ(archive_.OpenFile(core::MakeMemoryResourceStream(BuildSampleResourceFile())), core::kResourceOk);
  }
  // The name must be a known one, since front() of an empty result is undefined. Of several ids
  // the first is taken.
  static int Id(const char* name) { return core::FindResourceIds(name).front(); }
  core::ResourceArchive archive_;
};

TEST_F(SampleWidgets, EveryWidgetPictureIsThereWithItsKind) {
  const std::pair<const char*, int> pictures[] = {
      {"SCRNMNUF", core::kResourceKindPalettePicture}, {"LVDPIC", core::kResourceKindPalettePicture},
      {"LVDMASK", core::kResourceKindPalettePicture},  {"BNFUDONE", core::kResourceKindPicture},
      {"BNFDDONE", core::kResourceKindPicture},        {"HELPBUP_", core::kResourceKindPicture},
      {"HELPBDN_", core::kResourceKindPicture},        {"BLDUP__X", core::kResourceKindPicture},
      {"A_BLD_SCRL_DOWN_DIS", core::kResourceKindPicture}, {"EDITWNDO", core::kResourceKindPicture},
  };
  for (auto [name, kind] : pictures) {
    SCOPED_TRACE(name);
    EXPECT_EQ(archive_.Kind(Id(name)), kind);
    // Palette pictures are checked by kind alone; plain pictures must also come back from
    // GetPicture.
    if (kind == core::kResourceKindPicture) {
      EXPECT_NE(archive_.GetPicture(Id(name)), nullptr) << "a whole picture";
    }
  }
  const core::ResourcePicture* up = archive_.GetPicture(Id("BNFUDONE"));
  const core::ResourcePicture* down = archive_.GetPicture(Id("BNFDDONE"));
  EXPECT_EQ(up->width, down->width) << "faces of one size";
  EXPECT_NE(up->pixels, down->pixels);
}

TEST_F(SampleWidgets, TheWaterMasksDryLandIsBlack) {
  const std::optional<std::string> mask = archive_.LoadText(Id("LVDMASK"));
  ASSERT_TRUE(mask.has_value());
  // 776 is 8 + 256 * 3, the end of 256 three-byte entries that start at byte 8. The check also
  // keeps substr within the data.
  ASSERT_GT(mask->size(), 776u);
  // The count constructor is needed because a literal of zero bytes would end at its first one and
  // compare as empty.
  EXPECT_EQ(mask->substr(8, 3), std::string(3, '\0')) << "palette entry 0: water is what is not 0";
}

TEST_F(SampleWidgets, EveryIconIsAFrameSetThatTheListsBringTo32Pixels) {
  int icons = 0;
  for (const world::UnitTypeInfo& type : world::DefaultUnitTypes) {
    if (type.iconResource == core::kNoResource) {
      continue;
    }
    SCOPED_TRACE(core::ResourceName(type.iconResource));
    const std::vector<uint8_t>* set = archive_.GetData(type.iconResource);
    ASSERT_NE(set, nullptr);
    // A null result means that the set is well formed, which is settled before a frame is taken
    // from it.
    ASSERT_EQ(platform::RleCheckFrameSet(set->data(), set->size(), platform::kRleKindUnit), nullptr);
    platform::RleFrame body;
    ASSERT_TRUE(platform::RleGetFrame(set->data(), set->size(), platform::kRleKindUnit, 0, &body));
    // The division is whole: at a reduction of 2, a body 64 pixels wide gives 32.
    EXPECT_EQ(body.width / world::IconReduction(type), 32);
    const bool turret = (type.flags & (world::kTurretSprite | world::kSpinningTurret)) != 0;
    // Either turret flag calls for a second frame besides the body at index 0.
    EXPECT_EQ(platform::RleFrameCount(set->data(), set->size(), platform::kRleKindUnit), turret ? 2 : 1);
    ++icons;
  }
  // Guards against a loop that passes because nearly every type was skipped. Types sharing an icon
  // count once each.
  EXPECT_GT(icons, 50);
}

}  // namespace
}  // namespace tools
