// The overlays drawn over units: the hits bar's fill and colour.
#include "screen/map/unit_overlays.h"

#include <gtest/gtest.h>

#include <vector>

namespace screen {
namespace {

struct BarCase {
  int hits;
  int shields;
  int fullHits;
  int fullShields;
  HitsBarColour colour;
  int fill;  // of a bar 52 pixels across: 50 inside its frame
};

TEST(UnitOverlaysTest, HitsBarFillsByHitsAndShieldsLeft) {
  const std::vector<BarCase> cases = {
      {25, 0, 100, 0, HitsBarColour::kRed, 12},  // a quarter is red
      {26, 0, 100, 0, HitsBarColour::kYellow, 13},
      {50, 0, 100, 0, HitsBarColour::kYellow, 25},  // a half is still yellow
      {51, 0, 100, 0, HitsBarColour::kGreen, 25},
      {30, 21, 80, 20, HitsBarColour::kGreen, 25},  // shields count with hits
      {90, 40, 80, 20, HitsBarColour::kGreen, 50},  // never more than full
      {0, 0, 100, 0, HitsBarColour::kRed, 0},
      {10, 0, 0, 0, HitsBarColour::kNone, 0},  // without full values no bar
  };
  for (const BarCase& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.hits << " + " << c.shields << " of " << c.fullHits << " + " << c.fullShields);
    const HitsBar bar = ComputeHitsBar(c.hits, c.shields, c.fullHits, c.fullShields, 52);
    EXPECT_EQ(bar.colour, c.colour);
    EXPECT_EQ(bar.fill, c.fill);
  }
}

}  // namespace
}  // namespace screen
