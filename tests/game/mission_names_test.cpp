// The mission codes' campaign and mission, and the titles and names they stand for.
#include "game/mission_names.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// Checks how a mission code splits into a zero-based campaign and mission, and which titles those
// indexes find.
TEST(MissionNamesTest, ACodeGivesItsCampaignAndMission) {
  struct Case {
    int code;
    int campaign;
    int mission;
  };
  // The expected pairs fit the tens and units digits, less one and held in range: 49 gives 3 and
  // 8, 20 gives mission 0 rather than -1, and 59 stays at campaign 3.
  for (const Case& c : {Case{11, 0, 0}, Case{19, 0, 8}, Case{20, 1, 0}, Case{49, 3, 8},
                        Case{5, 0, 4}, Case{0, 0, 0}, Case{59, 3, 8}}) {
    EXPECT_EQ(CampaignOfMissionCode(c.code), c.campaign) << c.code;
    EXPECT_EQ(MissionOfMissionCode(c.code), c.mission) << c.code;
  }
}

TEST(MissionNamesTest, TheTitlesStandByCampaignAndMission) {
  EXPECT_STREQ(CampaignMissionName(0, 0), "Growing Pains");
  EXPECT_STREQ(CampaignMissionName(1, 8), "Take down that Shield!");
  EXPECT_STREQ(CampaignMissionName(2, 4), "Rosie the Riveter Would be Proud");
  EXPECT_STREQ(CampaignMissionName(3, 8), "A Four-Clawed War");
  // One past the last campaign (3) or the last mission (8) gives null, not a title.
  EXPECT_EQ(CampaignMissionName(4, 0), nullptr);
  EXPECT_EQ(CampaignMissionName(0, 9), nullptr);
  EXPECT_STREQ(ScenarioName(7), "Carry Off");
  EXPECT_EQ(ScenarioName(12), nullptr);
}

}  // namespace
}  // namespace game
