// The mission and scenario lists on the headless screen with the sample data: opening on the
// chosen number's page, paging and moving within the bytes' range, the description from a text
// or built from the header, starting a file through the options menu (and for scenarios the team
// set-up) into the session, and a picture of the list ("game_file_list.ppm" in QOR2_LOOK_DIR,
// else the test's folder).
#include "menus/game_file_list.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/clan_attributes.h"
#include "core/settings.h"
#include "game/save_file_header.h"
#include "game/save_slots.h"
#include "menus/campaign_progress.h"
#include "menus/main_menu.h"
#include "menus/menu_buttons.h"
#include "menus/options_menu.h"
#include "menus/team_setup.h"
#include "tests/menus/front_end_fixture.h"

namespace menus {
namespace {

using core::SettingKey;
using testing_support::InputStep;

// The tests write small game files into the test's folder and check which ones the list shows,
// selects and starts. Setup() takes the page and the selection from game_file_number, so the files
// and that setting must be in place before it. Some tests call the list's handlers directly, with
// the codes below standing for keys; others run it by a script whose steps also feed the menus
// opened from it, in order. A started file ends in the fake session, which records its type and
// number.
constexpr int kUp = 328;
constexpr int kDown = 336;
constexpr int kPageUp = 329;
constexpr int kPageDown = 337;

class GameFileListTest : public menus_test::FrontEndTest {
 protected:
  void SetUp() override {
    FrontEndTest::SetUp();
    core::OpenClanAttributes();
    // Playing a mission sets this shared code, so it is cleared before and after each test.
    CurrentMissionCode() = 0;
  }
  void TearDown() override {
    CurrentMissionCode() = 0;
    core::CloseClanAttributes();
    FrontEndTest::TearDown();
  }
  // A file of the type holding only its header.
  void WriteFile(int number, int type, const std::string& description,
                 game::SaveFileHeader header = {}) {
    // The header is a copy, so the type and description set here do not reach the caller's own.
    header.saveType = static_cast<uint8_t>(type);
    header.description = game::MakeSaveText(description);
    // A header is enough even for the tests that play a file, because the fake session notes the
    // number and never opens the file.
    const auto bytes = game::PackSaveHeader(header);
    std::ofstream(folder() / game::SaveFileName(number, type), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }
  void WriteMissions(int first, int last) {
    for (int number = first; number <= last; ++number) {
      WriteFile(number, kGameFileTypeMissions, "Mission " + std::to_string(number));
    }
  }
  int Run(int type, bool returnAfterChoice, std::vector<InputStep> steps) {
    Script(std::move(steps));
    const int result = RunGameFileList(type, returnAfterChoice, true);
    testing_support::StopInputScript();
    return result;
  }
};

TEST_F(GameFileListTest, OpensOnThePageOfTheChosenNumberWithItSelected) {
  WriteMissions(11, 20);
  WriteFile(25, kGameFileTypeMissions, "Beyond the list");
  // 17 lies on the page of 11 to 20, where row 6 is 11 + 6.
  settings().SetSettingInt(SettingKey::game_file_number, 17);
  GameFileList list(kGameFileTypeMissions);
  list.Setup();
  EXPECT_EQ(list.firstNumber(), 11);
  EXPECT_EQ(list.selected(), 17);
  EXPECT_EQ(list.filesFound(), 10);
  EXPECT_EQ(list.name(6), "Mission 17");
  // Mission 25 is never listed: the page of 21 to 30 holds nothing and is not offered.
  list.PageGameFileList(true);
  // A page without files is refused, and the list stays where it was.
  EXPECT_EQ(list.firstNumber(), 11);
  list.PageGameFileList(false);
  EXPECT_EQ(list.firstNumber(), 11) << "nothing on 1 to 10";
}

TEST_F(GameFileListTest, TheLastPageOfferedIsTwoHundredFortyOneToTwoHundredFifty) {
  // The files sit at both ends of the last page and one past it: 241 and 250 are rows 0 and 9 of
  // that page, while 251 would need a page that is not offered.
  for (int number : {231, 241, 250, 251}) {
    WriteFile(number, kGameFileTypeScenarios, "Far " + std::to_string(number));
  }
  settings().SetSettingInt(SettingKey::game_file_number, 231);
  GameFileList list(kGameFileTypeScenarios);
  list.Setup();
  EXPECT_EQ(list.firstNumber(), 231);
  list.PageGameFileList(true);
  EXPECT_EQ(list.firstNumber(), 241);
  EXPECT_EQ(list.filesFound(), 2);
  EXPECT_EQ(list.name(9), "Far 250");
  list.PageGameFileList(true);
  EXPECT_EQ(list.firstNumber(), 241) << "251 is past what a byte can number";
  // Moving down from 250 stays there.
  settings().SetSettingInt(SettingKey::game_file_number, 250);
  GameFileList last(kGameFileTypeScenarios);
  last.Setup();
  last.MoveGameFileSelection(true);
  EXPECT_EQ(last.selected(), 250);
  EXPECT_EQ(last.firstNumber(), 241);
  // A number beyond the list opens its last page.
  settings().SetSettingInt(SettingKey::game_file_number, 300);
  GameFileList beyond(kGameFileTypeScenarios);
  beyond.Setup();
  // 300 is brought down to 250, the highest number listed, so the selection is a number the page
  // really shows.
  EXPECT_EQ(beyond.firstNumber(), 241);
  EXPECT_EQ(beyond.selected(), 250);
}

TEST_F(GameFileListTest, TheArrowsMoveTheSelectionAcrossPagesWithFiles) {
  // Together these leave 4 to 7 without files on the first page and put 11 and 12 on the second.
  WriteMissions(1, 3);
  WriteMissions(8, 12);
  settings().SetSettingInt(SettingKey::game_file_number, 1);
  GameFileList list(kGameFileTypeMissions);
  list.Setup();
  list.HandleListCode(kUp);
  EXPECT_EQ(list.selected(), 1) << "nothing before 1";
  list.HandleListCode(kDown);
  EXPECT_EQ(list.selected(), 2);
  // The page's files are 1 to 3 and 8 to 10: down from 3 steps over the numbers without one.
  list.HandleListCode(kDown);
  list.HandleListCode(kDown);
  EXPECT_EQ(list.selected(), 8);
  list.HandleListCode(kUp);
  EXPECT_EQ(list.selected(), 3);
  EXPECT_EQ(list.firstNumber(), 1);
  // Down past the page's end turns to the next page, which has files.
  list.SelectGameFile(9);
  // The argument is a row counted from 0, so row 9 of the first page is number 10.
  EXPECT_EQ(list.selected(), 10);
  list.HandleListCode(kDown);
  EXPECT_EQ(list.firstNumber(), 11);
  EXPECT_EQ(list.selected(), 11);
  // Up from the first row turns back a page and selects its last file, the reverse of the step
  // before.
  list.HandleListCode(kUp);
  EXPECT_EQ(list.firstNumber(), 1);
  EXPECT_EQ(list.selected(), 10);
  list.HandleListCode(kPageDown);
  EXPECT_EQ(list.firstNumber(), 11);
  // Paging changes only the page, so the selection can lie outside the numbers shown.
  EXPECT_EQ(list.selected(), 10) << "paging keeps the selection";
  list.HandleListCode(kPageDown);
  EXPECT_EQ(list.firstNumber(), 11) << "no page of 21 to 30";
  list.HandleListCode(kPageUp);
  EXPECT_EQ(list.firstNumber(), 1);
}

TEST_F(GameFileListTest, UpFromAPageWhoseEarlierPageIsEmptyStays) {
  WriteMissions(11, 12);
  settings().SetSettingInt(SettingKey::game_file_number, 11);
  GameFileList list(kGameFileTypeMissions);
  list.Setup();
  // The number before 11 belongs to a page without files. The turn is refused, and the selection
  // has to stay with the page instead of moving to 10 alone.
  list.MoveGameFileSelection(false);
  EXPECT_EQ(list.firstNumber(), 11);
  EXPECT_EQ(list.selected(), 11) << "10 is not on the page shown";
}

TEST_F(GameFileListTest, WithoutADescriptionTextTheHeaderAndTheCurrentSettingsDescribeAFile) {
  // Kinds 1 and 2 count as active, while 0 and 4 read "no player", so two teams are active here.
  // Clan 42 is out of range and reads "Unaligned".
  game::SaveFileHeader header;
  header.world = 0;
  header.teamNames[0] = game::MakeSaveText("Ada");
  header.teamKinds[0] = 1;
  header.teamClans[0] = 2;
  header.teamNames[2] = game::MakeSaveText("Player 3");
  header.teamKinds[2] = 2;
  header.teamClans[2] = 42;  // no clan: counts as none
  header.teamKinds[4] = 4;   // out, without a name
  WriteFile(1, kGameFileTypeScenarios, "Two Bases", header);
  // The amounts and the victory condition come from the current settings and not from the file: 2
  // reads "Rich", 0 reads "Poor".
  settings().SetSettingInt(SettingKey::raw_resource, 2);
  settings().SetSettingInt(SettingKey::gold_resource, 0);
  core::CurrentVictoryType = 0;
  // WriteFile put the description only into its own copy, so this header still needs it.
  header.description = game::MakeSaveText("Two Bases");
  EXPECT_EQ(DescribeGameFile(header),
            "Two Bases\n\nPlanet: Zuvur EVE\n\nActive Teams: 2\n- Team 1. Ada, Seawatch\n"
            "- Team 2. no player\n- Team 3. Player 3, Unaligned\n- Team 4. no player\n"
            "- Team 5. no player\n- Team 6. no player\n\nVictory Condition: Destroy All Enemy "
            "Mining Stations\n\nRaw Material: Rich\n\nGold: Poor\n");
  // The list wraps it into its box.
  settings().SetSettingInt(SettingKey::game_file_number, 1);
  GameFileList list(kGameFileTypeScenarios);
  list.Setup();
  ASSERT_GT(list.lines().size(), 4u);
  EXPECT_STREQ(list.lines()[0].Text(), "Two Bases");
  EXPECT_STREQ(list.lines()[1].Text(), "");
  EXPECT_STREQ(list.lines()[2].Text(), "Planet: Zuvur EVE");
}

TEST_F(GameFileListTest, ADescriptionTextIsShownAndScrolledABoxAtATime) {
  WriteMissions(1, 1);
  std::string text;
  for (int n = 1; n <= 200; ++n) {
    text += "Line " + std::to_string(n) + "\r\n";
  }
  // A mission's text is looked for as "descr1.sce", unlike the ".cam" files of the campaign
  // briefings.
  std::ofstream(folder() / "descr1.sce", std::ios::binary) << text;
  settings().SetSettingInt(SettingKey::game_file_number, 1);
  GameFileList list(kGameFileTypeMissions);
  list.Setup();
  const int box = list.linesPerBox();
  ASSERT_GT(box, 1);
  ASSERT_EQ(static_cast<int>(list.lines().size()), 3 * box) << "three boxes at most";
  EXPECT_STREQ(list.lines()[0].Text(), "Line 1");
  const uint32_t before = os::TickMs();
  list.ScrollGameFileDescription(true);
  EXPECT_EQ(list.firstLine(), box);
  EXPECT_GE(os::TickMs() - before, static_cast<uint32_t>(10 * box)) << "a line every 10 ms";
  list.ScrollGameFileDescription(true);
  list.ScrollGameFileDescription(true);
  EXPECT_EQ(list.firstLine(), 2 * box) << "no lines remain past the third box";
  list.ScrollGameFileDescription(false);
  list.ScrollGameFileDescription(false);
  list.ScrollGameFileDescription(false);
  EXPECT_EQ(list.firstLine(), 0);
}

TEST_F(GameFileListTest, EnterOrTheSelectedRowAgainPlaysTheFileAndTheListComesBack) {
  WriteMissions(1, 3);
  // Enter: the options menu's Enter; the session; the list again, where row 1 is chosen twice and
  // the options menu's Done follows; Escape leaves.
  const int selectRow = kMenuItemReleaseCode + 1;
  // Rows count from 0, so row 1 is mission 2. Its first release only selects it and the second
  // starts it, which is why the second game played is number 2.
  EXPECT_EQ(
      Run(kGameFileTypeMissions, false,
          {{13}, {13}, {selectRow}, {selectRow}, {kMenuItemReleaseCode + kOptionsDoneItem}, {27}}),
      0);
  ASSERT_EQ(session.played.size(), 2u);
  EXPECT_EQ(session.played[0].startKind, 10);
  EXPECT_EQ(session.played[0].fileType, kGameFileTypeMissions);
  EXPECT_EQ(session.played[0].fileNumber, 1);
  EXPECT_EQ(session.played[1].fileNumber, 2);
  EXPECT_EQ(CurrentMissionCode(), 2);
  // No overruns means that the menus never asked for more input than the script holds, so each
  // step was taken by the menu it was meant for.
  EXPECT_EQ(testing_support::InputScriptOverruns(), 0);
}

TEST_F(GameFileListTest, AfterAGameTheListShowsTheSameSelection) {
  WriteMissions(1, 14);
  // The next page, its row 2 (13), Start and the options menu's Done; after the game the same.
  EXPECT_EQ(Run(kGameFileTypeMissions, false,
                {{kMenuItemReleaseCode + kGameFilePageForwardItem},
                 {kMenuItemReleaseCode + 2},
                 {13},
                 {13},
                 {13},
                 {13},
                 {27}}),
            0);
  // The second pair of Enters chooses nothing anew, so playing 13 again shows that both the page
  // and the selection were kept.
  ASSERT_EQ(session.played.size(), 2u);
  EXPECT_EQ(session.played[0].fileNumber, 13);
  EXPECT_EQ(session.played[1].fileNumber, 13);
}

TEST_F(GameFileListTest, TheWalkFromTheMainMenuPlaysMissionOneAndComesBackToTheList) {
  WriteMissions(1, 2);
  int codeInGame = -1;
  // Read while the session runs, because the code has to be set before the game starts; a look
  // after the walk could not tell when it was set.
  session.duringGame = [&] { codeInGame = CurrentMissionCode(); };
  // New Game, S, Enter (Start), Enter (the options' Done); after the game the list again:
  // Enter, Enter once more; then Escape, Escape and Exit.
  Script({{'N'}, {'S'}, {13}, {13}, {13}, {13}, {27}, {27}, {'E'}});
  RunMainMenuUntilExit();
  ASSERT_EQ(session.played.size(), 2u);
  EXPECT_EQ(session.played[0].startKind, 10);
  EXPECT_EQ(session.played[0].fileType, kGameFileTypeMissions);
  EXPECT_EQ(session.played[0].fileNumber, 1);
  EXPECT_EQ(codeInGame, 1);
  // Exit reaches the session's FatalExit, which the fake only records, so the walk can return to
  // the test.
  EXPECT_EQ(session.exits, (std::vector<int>{1}));
  EXPECT_EQ(testing_support::InputScriptOverruns(), 0);
}

TEST_F(GameFileListTest, StartOnAnEmptyPageCancelsAndTheOptionsMenusCancelReturnsToTheList) {
  // With no files there is nothing to start, so Enter closes the list with 0, the same answer as
  // Escape.
  EXPECT_EQ(Run(kGameFileTypeMissions, false, {{13}}), 0);
  WriteMissions(1, 1);
  // Enter opens the options menu, the first Escape leads from there back to the list and the
  // second leaves the list.
  EXPECT_EQ(Run(kGameFileTypeMissions, false, {{13}, {27}, {27}}), 0);
  EXPECT_TRUE(session.played.empty());
  EXPECT_EQ(testing_support::InputScriptOverruns(), 0);
}

TEST_F(GameFileListTest, AScenarioWithoutTheFlagIsOnlyChosen) {
  WriteFile(1, kGameFileTypeScenarios, "Chosen");
  // Set to a known value first, so that the type found afterwards is the one the list stored.
  settings().SetSettingInt(SettingKey::game_file_type, 0);
  // One Enter is enough: without the flag a scenario opens neither the options menu nor the team
  // set-up, and the list answers 1.
  EXPECT_EQ(Run(kGameFileTypeScenarios, false, {{13}}), 1);
  EXPECT_EQ(settings().GetSettingInt(SettingKey::game_file_type), kGameFileTypeScenarios);
  EXPECT_EQ(settings().GetSettingInt(SettingKey::game_file_number), 1);
  EXPECT_TRUE(session.played.empty());
}

TEST_F(GameFileListTest, AScenarioTakesItsClansIntoTheTeamSetUpWhoseCancelReturnsToTheList) {
  game::SaveFileHeader header;
  header.teamKinds = {1, 2, 0, 0, 0, 0};
  // The entries follow the team order: red gets 3, green 9, and the fourth, gray, the invalid 12,
  // which has to be stored as 0.
  header.teamClans = {3, 9, 0, 12, 0, 0};
  WriteFile(1, kGameFileTypeScenarios, "Clans", header);
  // Filled by a script step that brings no key and only runs a function. It comes after the two
  // Enters, so it sees the setting while the team set-up is open and before Cancel.
  int redClanInTeamSetup = -1;
  // Enter on the list, Enter on the options menu; in the team set-up Cancel; back on the list
  // Escape.
  Script({{13},
          {13},
          {InputStep{
              -1, -1, -1, 0,
              [&] { redClanInTeamSetup = settings().GetSettingInt(SettingKey::red_team_clan); }}},
          {kMenuItemReleaseCode + kTeamCancelItem},
          {27}});
  EXPECT_EQ(RunGameFileList(kGameFileTypeScenarios, true, true), 0);
  EXPECT_EQ(redClanInTeamSetup, 3);
  EXPECT_EQ(settings().GetSettingInt(SettingKey::green_team_clan), 9);
  EXPECT_EQ(settings().GetSettingInt(SettingKey::gray_team_clan), 0) << "12 is no clan";
  EXPECT_TRUE(session.played.empty());
  EXPECT_EQ(testing_support::InputScriptOverruns(), 0);
  // Done in the team set-up plays it.
  Script({{13}, {13}, {kMenuItemReleaseCode + kTeamDoneItem}, {27}});
  // The last Escape is for the list, which comes back after the game and then answers 0.
  EXPECT_EQ(RunGameFileList(kGameFileTypeScenarios, true, true), 0);
  ASSERT_EQ(session.played.size(), 1u);
  EXPECT_EQ(session.played[0].fileType, kGameFileTypeScenarios);
}

TEST_F(GameFileListTest, WhileANetworkGameIsSetUpTheListPollsTheRemotePlayBeforeEachInput) {
  netFront.networkSetup = true;
  // The step without a key and the Escape are two inputs, and each has one poll before it, which
  // makes the two log entries below.
  EXPECT_EQ(Run(kGameFileTypeMissions, false, {{-1}, {27}}), 0);
  EXPECT_EQ(netFront.log,
            (testing_support::CallLog{"PollRemoteSetupChanged()", "PollRemoteSetupChanged()"}));
}

TEST_F(GameFileListTest, APictureOfTheMissionList) {
  WriteMissions(1, 4);
  // Mission 2 is the selected one and has a text, so the picture shows a written description and
  // not one built from the header.
  std::ofstream(folder() / "descr2.sce") << "Hold the river crossing for ten turns.[WIN]Held.";
  settings().SetSettingInt(SettingKey::game_file_number, 2);
  GameFileList list(kGameFileTypeMissions);
  list.Setup();
  const char* lookDir = std::getenv("QOR2_LOOK_DIR");
  const std::filesystem::path picture =
      std::filesystem::path(lookDir != nullptr ? lookDir : folder()) / "game_file_list.ppm";
  ASSERT_TRUE(backend().WritePpm(picture.string()));
}

}  // namespace
}  // namespace menus
