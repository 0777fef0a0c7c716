// The sample pointers: all 28 present as pictures, each with a transparent first pixel, its hot
// spot on the picture and an outline against any ground; the move pointer animates, and the
// target pointers leave the attack bar's rows clear.
#include "tools/sample_cursors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/resource_archive.h"
#include "core/resource_names.h"
#include "tools/palette_writer.h"
#include "tools/sample_resources.h"

namespace tools {
namespace {

// Opens the sample resource file from memory and inspects the pixels of its pointer pictures. The
// fixture loads the archive for each test, and Picture looks a pointer up by name. One test
// applies the same rules to the whole name list; the other checks the shapes of the move pointer
// and the target pointers. Pixels are palette indices, and 0 is treated as transparent throughout.
constexpr core::PixelMasks kRgb565{0xF800, 0x07E0, 0x001F};

const char* const kPointers[] = {
    "HIDDNPTR", "HANDPTR",  "ARROW_N",  "ARROW_NE", "ARROW_E",  "ARROW_SE",     "ARROW_S",
    "ARROW_SW", "ARROW_W",  "ARROW_NW", "FRND_FIX", "FRND_LOD", "FRND_PTR",     "ENMY_PTR",
    "PTR_FTRG", "UNIT_GO",  "UNIT_NGO", "WAY_PTR",  "ACTVTPTR", "BUILD_PTR",    "STEALPTR",
    "DISBLPTR", "PTR_GOLD", "PTR_RAW",  "PTR_DEL",  "PTR_BDOZ", "ENEMY_SELECT", "CANCEL_BUILD",
};

class SampleCursors : public testing::Test {
 protected:
  SampleCursors() : archive_(kRgb565) {
    // EXPECT is used because the framework's ASSERT macros return from the function, which a
    // constructor does not allow.
    EXPECT_EQ(archive_.OpenFile(core::MakeMemoryResourceStream(BuildSampleResourceFile())),
              core::kResourceOk);
  }
  const core::ResourcePicture* Picture(const char* name) {
    // A name can bind several ids, and the first is taken. The name must be a known one, as
    // front() needs a list that is not empty.
    return archive_.GetPicture(core::FindResourceIds(name).front());
  }
  core::ResourceArchive archive_;
};

TEST_F(SampleCursors, EveryPointerIsAPictureThatReadsOnAnyGround) {
  constexpr uint8_t kOutline = 216;
  for (const char* name : kPointers) {
    SCOPED_TRACE(name);
    ASSERT_EQ(archive_.Kind(core::FindResourceIds(name).front()), core::kResourceKindPicture);
    const core::ResourcePicture* picture = Picture(name);
    ASSERT_NE(picture, nullptr);
    const int width = picture->width;
    const int height = picture->height;
    ASSERT_GT(width, 0);
    ASSERT_GT(height, 0);
    EXPECT_EQ(picture->pixels[0], 0) << "the first pixel is the transparent colour";
    EXPECT_GE(picture->hotX, 0);
    EXPECT_LT(picture->hotX, width);
    EXPECT_GE(picture->hotY, 0);
    // The smaller side is the limit because of the strip: at 32 x 128 the hot spot must lie in the
    // first frame's 32 rows, not just anywhere in the picture.
    EXPECT_LT(picture->hotY, std::min(width, height));
    // Every shown pixel that borders on the ground (or the edge) is the dark outline.
    auto at = [&](int x, int y) {
      // Outside the picture counts as transparent, so a shown pixel on the border must be outline
      // too.
      return x < 0 || y < 0 || x >= width || y >= height ? 0 : picture->pixels[y * width + x];
    };
    int shown = 0;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const uint8_t pixel = at(x, y);
        if (pixel == 0) {
          continue;
        }
        ++shown;
        // Only the four direct neighbours count; a pixel that touches the ground at a corner may
        // have another colour.
        const bool edge = at(x - 1, y) == 0 || at(x + 1, y) == 0 || at(x, y - 1) == 0 ||
                          at(x, y + 1) == 0;
        if (edge) {
          ASSERT_EQ(pixel, kOutline) << x << "," << y;
        }
      }
    }
    // The hidden pointer must show nothing, and the others at least one pixel.
    EXPECT_EQ(shown > 0, std::string(name) != "HIDDNPTR");
  }
}

TEST_F(SampleCursors, MovePointerIsAStripAndTargetPointersHoldTheAttackBar) {
  const core::ResourcePicture* go = Picture("UNIT_GO");
  EXPECT_EQ(go->width, 32);
  EXPECT_EQ(go->height, 128);
  // Height 128 is four frames of 32 rows. Pixels 0 to 1023 are compared with 1024 to 2047, the
  // first frame with the second.
  EXPECT_NE(std::vector<uint8_t>(go->pixels.begin(), go->pixels.begin() + 32 * 32),
            std::vector<uint8_t>(go->pixels.begin() + 32 * 32, go->pixels.begin() + 64 * 32))
      << "the frames differ";
  for (const char* name : kPointers) {
    const core::ResourcePicture* picture = Picture(name);
    EXPECT_EQ(picture->height > 2 * picture->width, std::string(name) == "UNIT_GO")
        << name << ": only the move pointer is a strip";
  }
  for (const char* name : {"ENMY_PTR", "PTR_FTRG", "STEALPTR", "DISBLPTR", "ENEMY_SELECT"}) {
    SCOPED_TRACE(name);
    const core::ResourcePicture* picture = Picture(name);
    // The bar covers columns 2 to 36 and rows 32 to 34, so the picture must be at least 37 wide
    // and 35 high before its pixels are indexed below.
    ASSERT_GE(picture->width, 2 + 35);
    ASSERT_GE(picture->height, 32 + 3);
    for (int y = 32; y < 35; ++y) {
      for (int x = 2; x < 37; ++x) {
        EXPECT_EQ(picture->pixels[y * picture->width + x], 0) << x << "," << y;
      }
    }
  }
}

}  // namespace
}  // namespace tools
