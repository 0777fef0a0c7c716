// The briefing menu and the campaign's progress: advancing and skipping missions in the
// settings, the description's parts, when Skip is offered, the time played, and the menu run by
// keys (a picture of it is written as "briefing_menu.ppm" in QOR2_LOOK_DIR, else the test's
// folder).
#include "menus/briefing_menu.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/settings.h"
#include "menus/campaign_progress.h"
#include "menus/description_text.h"
#include "menus/menu_buttons.h"
#include "tests/menus/front_end_fixture.h"

namespace menus {
namespace {

using core::SettingKey;

// Each test puts a mission code in the shared CurrentMissionCode(), calls the progress functions,
// the description reader or the menu, and then reads the outcome from the settings. A code is the
// campaign times ten plus the mission, so 23 is mission 3 of campaign 2. The settings and the code
// both outlive a single call, so the order of the calls in a test matters: later steps build on
// the progress of earlier ones. Descriptions are real files written into the test's folder, and
// whole menu runs take their keys from a script.
class BriefingTest : public menus_test::FrontEndTest {
 protected:
  void SetUp() override {
    FrontEndTest::SetUp();
    // The code is shared by the whole program, so it is cleared on both sides of a test; otherwise
    // a code set elsewhere could make a progress check pass or fail by accident.
    CurrentMissionCode() = 0;
  }
  void TearDown() override {
    CurrentMissionCode() = 0;
    FrontEndTest::TearDown();
  }
  int Get(SettingKey key) { return settings().GetSettingInt(key); }
  void WriteDescription(int number, const std::string& bytes) {
    // Binary mode keeps each "\r\n" as written. The temporary stream closes at the end of the
    // statement, so the bytes are on disk before the menu reads them.
    std::ofstream(folder() / ("descr" + std::to_string(number) + ".cam"), std::ios::binary)
        << bytes;
  }
  // Reads the file itself rather than the settings in memory, which is how a test tells that
  // progress was saved as well as set.
  std::string SettingsFile() {
    std::ifstream file(folder() / "qor2.ini", std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  }
};

TEST_F(BriefingTest, WinningTheLastMissionOfACampaignOpensTheNextCampaign) {
  // Mission 19 is the ninth of campaign 1. Its own progress becomes 20, while the next mission to
  // play is 21, because a code ending in 0 is no mission.
  CurrentMissionCode() = 19;
  AdvanceCampaign(false);
  EXPECT_EQ(Get(SettingKey::current_campaign_1_mission), 20);
  EXPECT_EQ(Get(SettingKey::current_campaign_mission), 21);
  EXPECT_EQ(Get(SettingKey::last_campaign_played), 21);
  EXPECT_NE(SettingsFile().find("last_campaign_played=21"), std::string::npos) << "saved";
  // Progress only rises.
  CurrentMissionCode() = 12;
  // Winning 12 again moves the last played mission back to 13, but the campaign's progress keeps
  // the higher 20.
  AdvanceCampaign(false);
  EXPECT_EQ(Get(SettingKey::current_campaign_1_mission), 20);
  EXPECT_EQ(Get(SettingKey::last_campaign_played), 13);
}

TEST_F(BriefingTest, ASkippedMissionIsKeptUntilItIsWon) {
  CurrentMissionCode() = 23;
  AdvanceCampaign(true);
  EXPECT_EQ(Get(SettingKey::last_campaign_2_skipped), 23);
  EXPECT_EQ(Get(SettingKey::current_campaign_mission), 24);
  CurrentMissionCode() = 25;
  // Winning 25 raises the progress to 26 and leaves the mark on 23.
  AdvanceCampaign(false);
  EXPECT_EQ(Get(SettingKey::last_campaign_2_skipped), 23) << "another mission won";
  CurrentMissionCode() = 23;
  // Winning 23 itself clears the mark to 0. Its successor, 24, is below the 26 already reached, so
  // the progress stays.
  AdvanceCampaign(false);
  EXPECT_EQ(Get(SettingKey::last_campaign_2_skipped), 0);
  EXPECT_EQ(Get(SettingKey::current_campaign_mission), 26);
}

TEST_F(BriefingTest, OnlyCampaignMissionCodesAdvance) {
  // Codes below 11, codes ending in 0, codes past 49 and negative ones must leave every setting
  // checked here at 0.
  for (int code : {0, 5, 10, 50, 51, -11}) {
    CurrentMissionCode() = static_cast<int16_t>(code);
    AdvanceCampaign(true);
    EXPECT_EQ(Get(SettingKey::last_campaign_played), 0) << code;
    EXPECT_EQ(Get(SettingKey::current_campaign_1_mission), 0) << code;
    EXPECT_EQ(Get(SettingKey::current_campaign_mission), 0) << code;
    EXPECT_EQ(Get(SettingKey::last_campaign_1_skipped), 0) << code;
    EXPECT_EQ(Get(SettingKey::last_campaign_4_skipped), 0) << code;
  }
  CurrentMissionCode() = 49;
  // The last mission of campaign 4 also steps over the code ending in 0, so 51 means that all four
  // campaigns are through.
  AdvanceCampaign(false);
  EXPECT_EQ(Get(SettingKey::current_campaign_mission), 51);
  CurrentMissionCode() = 11;
  AdvanceCampaign(true);
  EXPECT_EQ(Get(SettingKey::last_campaign_1_skipped), 11);
}

TEST_F(BriefingTest, TheDescriptionGivesThePartForTheResult) {
  // The text before the first tag is the briefing, and each tag starts the part for a result.
  // "\r\n" comes out as "\n", and the line end just before a tag stays in its part, hence "You
  // held.\n".
  WriteDescription(11, "Land and dig in.\r\nBuild a mine.[WIN]You held.\r\n[LOSE]They won.[END]");
  EXPECT_EQ(BriefingText(11, kBriefingBefore), "Land and dig in.\nBuild a mine.");
  EXPECT_EQ(BriefingText(11, kBriefingWon), "You held.\n");
  EXPECT_EQ(BriefingText(11, kBriefingLost), "They won.");
  // A file without tags is all briefing: a part it lacks gives "No Info.", while a file that is
  // missing or empty gives "Not found." for the parts asked.
  WriteDescription(12, "Only a briefing.");
  EXPECT_EQ(BriefingText(12, kBriefingBefore), "Only a briefing.");
  EXPECT_EQ(BriefingText(12, kBriefingWon), "No Info.");
  EXPECT_EQ(BriefingText(12, kBriefingLost), "No Info.");
  EXPECT_EQ(BriefingText(13, kBriefingBefore), "Not found.");
  EXPECT_EQ(BriefingText(13, kBriefingWon), "Not found.");
  WriteDescription(14, "");
  EXPECT_EQ(BriefingText(14, kBriefingBefore), "Not found.");
  // The name is found whatever its letter case.
  std::ofstream(folder() / "DESCR15.CAM") << "[WIN]Found.";
  EXPECT_EQ(BriefingText(15, kBriefingWon), "Found.");
}

TEST_F(BriefingTest, ALongDescriptionIsReadUpToItsLimit) {
  // The tag lies ten characters past the limit, so it is never read: the briefing is cut at the
  // limit and the won part counts as absent.
  WriteDescription(16, std::string(kDescriptionLimit + 10, 'a') + "[WIN]late");
  const std::string text = BriefingText(16, kBriefingBefore);
  EXPECT_EQ(text.size(), kDescriptionLimit);
  EXPECT_EQ(BriefingText(16, kBriefingWon), "No Info.");
}

TEST_F(BriefingTest, SkipIsOfferedAfterALossWhileNoOtherMissionIsSkipped) {
  // A mark on the same mission (23) does not stop Skip, a mark on another one (22) does, and the
  // results 0 and 1 never offer it here. Code 49 is refused even after a loss, though 48 is not.
  struct Case {
    int code;
    int result;
    int skipped;  // last_campaign_2_skipped, or of campaign 3 for code 49
    bool offered;
  };
  for (const Case& c :
       {Case{23, 2, 0, true}, Case{23, 2, 23, true}, Case{23, 2, 22, false}, Case{23, 1, 0, false},
        Case{23, 0, 0, false}, Case{49, 2, 0, false}, Case{48, 2, 0, true}}) {
    CurrentMissionCode() = static_cast<int16_t>(c.code);
    // The key's index counts campaigns from 0: 23 / 10 - 1 is 1, campaign 2, and 49 / 10 - 1 is 3,
    // campaign 4.
    settings().SetSettingInt(CampaignSkippedKey(c.code / 10 - 1), c.skipped);
    EXPECT_EQ(IsSkipOffered(c.result), c.offered) << c.code << " " << c.result << " " << c.skipped;
    // Cleared so that no case leaves a mark behind for the next one.
    settings().SetSettingInt(CampaignSkippedKey(c.code / 10 - 1), 0);
  }
}

TEST_F(BriefingTest, TheTimePlayedShowsHoursMinutesAndSecondsUpToNinetyNineHours) {
  // 3725 is 1 * 3600 + 2 * 60 + 5.
  EXPECT_EQ(FormatGameTime(3725), "Total Game Time: 01:02:05");
  EXPECT_EQ(FormatGameTime(0), "Total Game Time: 00:00:00");
  EXPECT_EQ(FormatGameTime(-5), "Total Game Time: 00:00:00");
  EXPECT_EQ(FormatGameTime(359999), "Total Game Time: 99:59:59");
  EXPECT_EQ(FormatGameTime(360000), "Total Game Time: 99:59:59");
  // The largest unsigned 32-bit number must reach the upper limit; cut to a signed 32-bit value it
  // would be -1 and show as zero.
  EXPECT_EQ(FormatGameTime(4294967295LL), "Total Game Time: 99:59:59");
}

TEST_F(BriefingTest, ContinueGoesOnAndAWinAdvancesTheCampaignOnceTheMenuClosed) {
  CurrentMissionCode() = 21;
  // 13 is Enter, which acts as Continue. The menu answers 1 to go on and 0 to end the mission.
  Script({{13}});
  EXPECT_EQ(RunBriefingMenu(21, 304, kBriefingWon), 1);
  EXPECT_EQ(CurrentMissionCode(), 21);
  EXPECT_EQ(Get(SettingKey::last_campaign_played), 22);
  EXPECT_EQ(Get(SettingKey::current_campaign_mission), 22);
}

TEST_F(BriefingTest, QuitEndsTheMissionButKeepsAWin) {
  CurrentMissionCode() = 21;
  Script({{kMenuPressCode + kBriefingCancelItem}, {kMenuItemReleaseCode + kBriefingCancelItem}});
  // The win has to be counted while the code is still 21: Quit sets the code to 0, and a code of 0
  // advances nothing.
  EXPECT_EQ(RunBriefingMenu(21, 304, kBriefingWon), 0);
  EXPECT_EQ(CurrentMissionCode(), 0);
  EXPECT_EQ(Get(SettingKey::last_campaign_played), 22);
  EXPECT_EQ(sounds, (std::vector<int>{3162}));
}

TEST_F(BriefingTest, SkipAfterALossSkipsTheMissionAndGoesOn) {
  CurrentMissionCode() = 23;
  Script({{kMenuItemReleaseCode + kBriefingSkipItem}});
  EXPECT_EQ(RunBriefingMenu(23, 60, kBriefingLost), 1);
  EXPECT_EQ(Get(SettingKey::last_campaign_2_skipped), 23);
  EXPECT_EQ(Get(SettingKey::current_campaign_mission), 24);
  // With mission 23 skipped, a loss in 25 offers no Skip: its release does nothing.
  CurrentMissionCode() = 25;
  Script({{kMenuItemReleaseCode + kBriefingSkipItem}, {27}});
  // Since Skip's release is ignored, it takes the Escape (27) after it to close the menu, with 0
  // and no progress made.
  EXPECT_EQ(RunBriefingMenu(25, 60, kBriefingLost), 0);
  EXPECT_EQ(Get(SettingKey::last_campaign_2_skipped), 23);
  EXPECT_EQ(Get(SettingKey::current_campaign_mission), 24);
}

TEST_F(BriefingTest, APictureOfTheBriefingAfterALoss) {
  WriteDescription(21,
                   "Fly the transport to the marked area.[LOSE]The transport was lost "
                   "before it reached the area. Try again with an escort.[END]");
  CurrentMissionCode() = 21;
  // The menu is built and set up without running it, so it stays on the screen for the picture.
  BriefingMenu menu(21, 3725, kBriefingLost);
  menu.Setup();
  ASSERT_NE(menu.button(kBriefingSkipItem), nullptr);
  const char* lookDir = std::getenv("QOR2_LOOK_DIR");
  const std::filesystem::path picture =
      std::filesystem::path(lookDir != nullptr ? lookDir : folder()) / "briefing_menu.ppm";
  ASSERT_TRUE(backend().WritePpm(picture.string()));
}

}  // namespace
}  // namespace menus
