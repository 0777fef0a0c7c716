// The campaign mission list's handlers: which missions of a campaign its progress opens, the
// selection, and a picture of it ("campaign_list.ppm" in QOR2_LOOK_DIR, else the test's folder).
#include "menus/campaign_list.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "core/settings.h"
#include "menus/menu_buttons.h"
#include "tests/menus/front_end_fixture.h"

namespace menus {
namespace {

using core::SettingKey;

// The tests store the two progress values, from which the list works out how far each of the four
// campaigns is open, and then send button codes straight to the list without an input loop. The
// progress has to be stored before a campaign is selected, because the selection opens on the
// latest mission it allows. Campaigns and mission rows are both counted from 0.
class CampaignListTest : public menus_test::FrontEndTest {
 protected:
  void Progress(int first, int later) {
    settings().SetSettingInt(SettingKey::current_campaign_1_mission, first);
    settings().SetSettingInt(SettingKey::current_campaign_mission, later);
  }
};

TEST_F(CampaignListTest, TheProgressOpensTheMissionsOfEachCampaign) {
  struct Case {
    int first;  // current_campaign_1_mission
    int later;  // current_campaign_mission
    int playable[4];
  };
  // A value is the last open row, or -1 for a closed campaign. Progress 14 gives 14 - 11 = 3; 35
  // gives 35 - 31 = 4 in campaign 3 and is held at 9 in campaign 2. The first two campaigns are
  // open even with no progress, while -3 and 52 are out of range and close everything.
  for (const Case& c :
       {Case{0, 0, {0, 0, -1, -1}}, Case{14, 0, {3, 0, -1, -1}}, Case{20, 21, {9, 0, -1, -1}},
        Case{20, 35, {9, 9, 4, -1}}, Case{20, 41, {9, 9, 9, 0}}, Case{20, 51, {9, 9, 9, 9}},
        Case{-3, 52, {-1, -1, -1, -1}}}) {
    Progress(c.first, c.later);
    for (int campaign = 0; campaign < 4; ++campaign) {
      EXPECT_EQ(PlayableCampaignMissions(campaign), c.playable[campaign])
          << c.first << " " << c.later << " campaign " << campaign;
    }
  }
}

TEST_F(CampaignListTest, ACampaignOpensOnItsLatestMissionAndItsSelectedRowAgainEndsTheList) {
  Progress(14, 0);
  CampaignMissionList list;
  list.Setup();
  // Index 2 is the third campaign, which a later progress of 0 keeps closed.
  list.SelectCampaign(2);
  EXPECT_EQ(list.campaign(), -1) << "campaign 2 is not open";
  list.HandleCode(kMenuItemReleaseCode + kCampaignListDoneItem);
  EXPECT_FALSE(list.done()) << "no campaign chosen";
  list.HandleCode(kMenuItemReleaseCode + kFirstCampaignItem);
  EXPECT_EQ(list.campaign(), 0);
  EXPECT_EQ(list.playable(), 3);
  EXPECT_EQ(list.selectedMission(), 3);
  EXPECT_TRUE(list.button(kFirstMissionRowItem + 3)->enabled());
  EXPECT_FALSE(list.button(kFirstMissionRowItem + 4)->enabled());
  // The code goes to the handler directly, so the handler itself has to refuse a disabled row.
  list.HandleCode(kMenuItemReleaseCode + kFirstMissionRowItem + 4);
  EXPECT_EQ(list.selectedMission(), 3) << "a closed row does nothing";
  list.HandleCode(kMenuItemReleaseCode + kFirstMissionRowItem + 1);
  EXPECT_EQ(list.selectedMission(), 1);
  EXPECT_FALSE(list.done());
  list.HandleCode(kMenuItemReleaseCode + kFirstMissionRowItem + 1);
  EXPECT_TRUE(list.done());
}

TEST_F(CampaignListTest, APictureOfTheFirstCampaignWithAMissionSkipped) {
  Progress(16, 0);
  // Mission 13 is row 2, below the progress of 16 (row 5), so the skipped mission is among the
  // open rows.
  settings().SetSettingInt(SettingKey::last_campaign_1_skipped, 13);
  CampaignMissionList list;
  list.Setup();
  list.SelectCampaign(0);
  const char* lookDir = std::getenv("QOR2_LOOK_DIR");
  const std::filesystem::path picture =
      std::filesystem::path(lookDir != nullptr ? lookDir : folder()) / "campaign_list.ppm";
  ASSERT_TRUE(backend().WritePpm(picture.string()));
}

}  // namespace
}  // namespace menus
