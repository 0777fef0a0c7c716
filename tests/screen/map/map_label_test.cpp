// The font of a map label for its box and its text.
#include "screen/map/map_label.h"

#include <gtest/gtest.h>

#include <vector>

namespace screen {
namespace {

struct FontCase {
  int boxWidth;
  int width1;  // the text's width in font 1
  int width5;  // and in font 5
  int font;
};

TEST(MapLabelTest, FontSuitsTheBoxAndStepsDownForLongTexts) {
  const std::vector<FontCase> cases = {
      {34, 60, 60, 5},  // (34 - 10) x 2 = 48 < 60: font 5; (34 - 7) x 3 = 81 fits it
      {34, 48, 48, 1},  // 48 fits font 1 exactly
      {34, 49, 81, 5}, {34, 49, 82, 2},  // 82 fits neither
      {17, 7, 7, 1},                     // (17 - 10) x 1
      {17, 8, 10, 5},                    // (17 - 7) x 1 = 10
      {16, 1, 9, 5},                     // below 17: font 5 from the start; (16 - 7) x 1 = 9
      {16, 1, 10, 2},  {11, 1, 4, 5},    // (11 - 7) x 1
      {10, 1, 1, 2},                     // below 11: font 2 whatever the text
  };
  for (const FontCase& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "box " << c.boxWidth << ", widths " << c.width1 << " and " << c.width5);
    EXPECT_EQ(LabelFont(c.boxWidth, [&c](int font) { return font == 1 ? c.width1 : c.width5; }),
              c.font);
  }
}

}  // namespace
}  // namespace screen
