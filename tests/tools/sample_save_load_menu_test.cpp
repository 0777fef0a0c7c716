// The sample pictures of the Save/Load menu fit where the game puts them: every picture present
// with its kind, the slots' labels and description field inside the slot pictures and apart from
// each other, the field's pixels alike in the up and the down picture (the field keeps one
// background for both), and the buttons side by side without overlapping.
#include "tools/sample_save_load_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/resource_archive.h"
#include "core/resource_names.h"
#include "platform/byte_order.h"
#include "screen/rect.h"
#include "tools/sample_resources.h"

namespace tools {
namespace {

// Where the game writes the description field in a slot picture.
constexpr screen::Rect kField{45, 39, 45 + 143, 39 + 17};

class SampleSaveLoadMenu : public testing::Test {
 protected:
  SampleSaveLoadMenu() : archive_(core::PixelMasks{0xF800, 0x07E0, 0x001F}) {
    EXPECT_EQ(archive_.OpenFile(core::MakeMemoryResourceStream(BuildSampleResourceFile())),
              core::kResourceOk);
  }
  const core::ResourcePicture& Picture(int id) {
    const core::ResourcePicture* picture = archive_.GetPicture(id);
    EXPECT_NE(picture, nullptr) << core::ResourceName(id);
    static const core::ResourcePicture kNone{};
    return picture != nullptr ? *picture : kNone;
  }
  static screen::Rect Placed(const core::ResourcePicture& picture, int x, int y) {
    return {x, y, x + picture.width, y + picture.height};
  }
  static bool Inside(const screen::Rect& inner, const screen::Rect& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
  }
  static bool Apart(const screen::Rect& a, const screen::Rect& b) {
    return a.right <= b.left || b.right <= a.left || a.bottom <= b.top || b.bottom <= a.top;
  }
  core::ResourceArchive archive_;
};

TEST_F(SampleSaveLoadMenu, TheBackgroundIsAWholeScreenPicture) {
  EXPECT_EQ(archive_.Kind(3341), core::kResourceKindPalettePicture);  // "SCRNMNUL"
  uint8_t header[core::kWindowHeaderBytes] = {};
  ASSERT_TRUE(archive_.ReadWindowHeader(3341, header));
  EXPECT_EQ(platform::LoadLe16(header + 4), 640);  // width, then height
  EXPECT_EQ(platform::LoadLe16(header + 6), 480);
}

TEST_F(SampleSaveLoadMenu, SlotLabelsAndFieldLieApartInsideEverySlotPicture) {
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE(core::ResourceName(3234 + i));
    const core::ResourcePicture& up = Picture(3234 + i);
    const core::ResourcePicture& down = Picture(3244 + i);
    ASSERT_EQ(up.width, down.width);
    ASSERT_EQ(up.height, down.height);
    const screen::Rect slot{0, 0, up.width, up.height};
    ASSERT_TRUE(Inside(kField, slot));
    for (int y = kField.top; y < kField.bottom; ++y) {
      for (int x = kField.left; x < kField.right; ++x) {
        const size_t at = static_cast<size_t>(y) * up.width + x;
        ASSERT_EQ(up.colors[up.pixels[at]], down.colors[down.pixels[at]]) << x << "," << y;
      }
    }
    std::vector<screen::Rect> labels;
    for (int label = 3220; label <= 3223;
         ++label) {  // "FNAME_UP", "FNAME_DN", "FTYPE_UP", "FTYPE_DN"
      const core::ResourcePicture& picture = Picture(label);
      const screen::Rect placed = Placed(picture, picture.hotX, picture.hotY);
      EXPECT_TRUE(Inside(placed, slot)) << core::ResourceName(label);
      EXPECT_TRUE(Apart(placed, kField)) << core::ResourceName(label);
      labels.push_back(placed);
    }
    EXPECT_TRUE(Apart(labels[0], labels[2])) << "name and type";
    // The two columns of slots fit on the screen and the rows do not overlap.
    EXPECT_LE(401 + up.width, 640);
    EXPECT_LE(up.height, 128 - 47);
  }
}

TEST_F(SampleSaveLoadMenu, TheButtonsStandSideBySideOnTheBar) {
  struct Placement {
    int up;
    int down;
    int x;
    int y;
  };
  const Placement buttons[] = {{1033, 1034, 53, 456},  {1035, 1036, 83, 456},
                               {1025, 1026, 270, 450}, {1021, 1022, 364, 450},
                               {1029, 1030, 457, 450}, {1031, 1032, 550, 450}};
  std::vector<screen::Rect> placed;
  for (const Placement& b : buttons) {
    SCOPED_TRACE(core::ResourceName(b.up));
    const core::ResourcePicture& up = Picture(b.up);
    const core::ResourcePicture& down = Picture(b.down);
    EXPECT_EQ(up.width, down.width);
    EXPECT_EQ(up.height, down.height);
    placed.push_back(Placed(up, b.x, b.y));
    EXPECT_TRUE(Inside(placed.back(), {0, 0, 640, 480}));
  }
  for (size_t a = 0; a < placed.size(); ++a) {
    for (size_t b = a + 1; b < placed.size(); ++b) {
      EXPECT_TRUE(Apart(placed[a], placed[b])) << a << " and " << b;
    }
  }
  // The plate behind Quit and Save holds both.
  const screen::Rect plate = Placed(Picture(1037), 266, 446);  // "SCRNOVLL"
  EXPECT_TRUE(Inside(placed[2], plate));
  EXPECT_TRUE(Inside(placed[3], plate));
}

}  // namespace
}  // namespace tools
