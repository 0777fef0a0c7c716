// The clan menu on the headless screen with the sample data: the clan it starts on and answers,
// the alien view, the attribute lines it draws, its closing when a network game's set-up ends,
// and a picture of it ("clan_menu.ppm" in QOR2_LOOK_DIR, else the test's folder).
#include "menus/clan_menu.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/clan_attributes.h"
#include "core/resources.h"
#include "core/settings.h"
#include "menus/menu_buttons.h"
#include "tests/menus/front_end_fixture.h"
#include "tools/resource_writer.h"
#include "tools/sample_resources.h"
#include "world/team_info.h"

namespace menus {
namespace {

using core::SettingKey;
using testing_support::InputStep;

// The tests either run the whole menu by script through Run() or build a ClanMenu and send it
// codes one by one. The menu starts from the team's clan in the settings and, when run, leaves its
// answer both there and in world::teams. Clan buttons are numbered from 0 and clans from 1, so
// item 4 chooses clan 5. The attribute lines come from a table read out of the resources, which
// has to be open while the menu is used.
class ClanMenuTest : public menus_test::FrontEndTest {
 protected:
  void SetUp() override {
    FrontEndTest::SetUp();
    // The base set-up loads the sample resources the table is read from, so it has to run first;
    // TearDown goes the other way round.
    core::OpenClanAttributes();
  }
  void TearDown() override {
    core::CloseClanAttributes();
    FrontEndTest::TearDown();
  }
  int Run(int team, std::vector<InputStep> steps) {
    Script(std::move(steps));
    const int clan = RunClanMenu(team);
    // The script is stopped after each run, so unused steps cannot reach the next case.
    testing_support::StopInputScript();
    return clan;
  }
};

TEST_F(ClanMenuTest, TheClanItStartsOnAndTheOneItAnswers) {
  struct Case {
    int team;
    int start;
    std::vector<InputStep> steps;
    int answer;
  };
  const int done = kMenuItemReleaseCode + kClanDoneItem;
  const int cancel = kMenuItemReleaseCode + kClanCancelItem;
  // Done and Enter (13) take the chosen clan 5, while Cancel and Escape (27) bring back the clan
  // the menu started with.
  const std::vector<Case> cases = {
      {0, 0, {{cancel}}, 0},
      {1, 2, {{kMenuItemReleaseCode + 4}, {done}}, 5},
      {1, 2, {{kMenuItemReleaseCode + 4}, {13}}, 5},
      {2, 2, {{kMenuItemReleaseCode + 4}, {cancel}}, 2},
      {3, 2, {{kMenuItemReleaseCode + 4}, {27}}, 2},
      {4, 12, {{13}}, 0},                             // no clan: counts as none
      {5, 9, {{kMenuItemReleaseCode + 4}, {13}}, 9},  // the alien view takes no clan choice
  };
  for (const Case& c : cases) {
    // Relies on the teams' clan keys standing side by side in team order: red_team_clan + 1 is the
    // green team's.
    settings().SetSettingInt(
        static_cast<SettingKey>(static_cast<int>(SettingKey::red_team_clan) + c.team), c.start);
    // No case answers 77, so the check below also fails if the menu leaves the team's clan
    // unwritten, even on Cancel.
    world::teams[c.team].clan = 77;
    EXPECT_EQ(Run(c.team, c.steps), c.answer) << c.team << " from " << c.start;
    EXPECT_EQ(settings().GetSettingInt(
                  static_cast<SettingKey>(static_cast<int>(SettingKey::red_team_clan) + c.team)),
              c.answer);
    EXPECT_EQ(world::teams[c.team].clan, c.answer);
  }
}

TEST_F(ClanMenuTest, NoClanStartsWithNoButtonPressed) {
  settings().SetSettingInt(SettingKey::red_team_clan, 0);
  ClanMenu menu(0);
  menu.Setup();
  for (int item = 0; item < 8; ++item) {
    ASSERT_NE(menu.button(item), nullptr);
    EXPECT_FALSE(menu.button(item)->pressed()) << item;
    EXPECT_TRUE(menu.button(item)->enabled()) << item;
  }
  // Item numbers have gaps, and asking for one without a button gives nullptr.
  EXPECT_EQ(menu.button(8), nullptr);
  EXPECT_EQ(menu.button(10), nullptr);
  EXPECT_NE(menu.button(kClanSheevatItem), nullptr);
}

TEST_F(ClanMenuTest, TheAlienViewDisablesTheClansAndConcordReturnsToClanSeven) {
  // Team 1 is the green team, and clan 9 is what makes the menu open in the alien view.
  settings().SetSettingInt(SettingKey::green_team_clan, 9);
  ClanMenu menu(1);
  menu.Setup();
  EXPECT_TRUE(menu.alienView());
  for (int item = 0; item < 8; ++item) {
    EXPECT_FALSE(menu.button(item)->enabled()) << item;
  }
  menu.HandleCode(kMenuItemReleaseCode + kClanSheevatItem);
  EXPECT_TRUE(menu.alienView()) << "Sheevat does nothing";
  // Clan 9 was set from the start and no other was chosen, so Concord falls back to clan 7, which
  // is button 6.
  menu.HandleCode(kMenuItemReleaseCode + kClanConcordItem);
  EXPECT_FALSE(menu.alienView());
  EXPECT_EQ(menu.shownClan(), 7);
  EXPECT_TRUE(menu.button(6)->enabled());
  EXPECT_TRUE(menu.button(6)->pressed());
  menu.HandleCode(kMenuItemReleaseCode + 1);
  EXPECT_EQ(menu.shownClan(), 2);
  EXPECT_EQ(menu.lastHumanClan(), 2);
  menu.HandleCode(kMenuItemReleaseCode + kClanConcordItem);
  EXPECT_EQ(menu.shownClan(), 2) << "Concord acts only in the alien view";
}

TEST_F(ClanMenuTest, AtMostTenAttributesAndNeverTheNameOrTheText) {
  // The table from SetUp was read from the sample archive, so it is closed before that archive is
  // replaced and opened again on the new one.
  core::CloseClanAttributes();
  std::string text = "[Clan A]\nName=Many\nText=Twelve lines.\n";
  for (int n = 1; n <= 12; ++n) {
    text += "Key" + std::to_string(n) + " = value " + std::to_string(n) + "\n";
  }
  // The line without an equals sign is dropped, leaving clan 2 with Gold alone.
  text += "\n[Clan B]\nName=Few\nno equals sign\nGold=5\n";
  tools::ResourceFileWriter file;
  file.Add("CLANATRB", 7, tools::WriteTextResource(text));
  // An empty archive makes sure that the CLANATRB found is the one built here and not the
  // sample's.
  core::Resources() = core::ResourceArchive();
  ASSERT_EQ(core::Resources().OpenFile(core::MakeMemoryResourceStream(file.Build())), 0);
  ASSERT_TRUE(core::OpenClanAttributes());
  const std::vector<std::string> lines = ClanAttributeLines(1);
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines[0], "Key1: value 1");
  EXPECT_EQ(lines[9], "Key10: value 10");
  EXPECT_EQ(ClanAttributeLines(2), (std::vector<std::string>{"Gold: 5"}));
  EXPECT_TRUE(ClanAttributeLines(42).empty());
}

TEST_F(ClanMenuTest, TheSampleClansHaveTheirAttributes) {
  for (int clan = 1; clan <= 9; ++clan) {
    const size_t count = ClanAttributeLines(clan).size();
    EXPECT_GE(count, 3u) << clan;
    EXPECT_LE(count, 10u) << clan;
  }
  EXPECT_EQ(ClanAttributeLines(1)[0], "Tank: +2 armor, +4 hits");
}

TEST_F(ClanMenuTest, TheEndOfANetworkGamesSetUpClosesTheMenuAsCancel) {
  // The third poll finds the set-up over.
  netFront.networkSetup = true;
  // The flag is worked out again at each poll from the log's length: 1 and 2 keep the set-up
  // going, 3 ends it. Exactly three entries afterwards show that the menu stopped at that poll.
  netFront.onPoll = [this] { netFront.networkSetup = netFront.log.size() < 3; };
  settings().SetSettingInt(SettingKey::red_team_clan, 2);
  // Clan 5 is chosen first, so an answer of 2 shows that the choice was dropped. Had the menu
  // stayed open, the last Enter would have answered 5.
  const int clan = Run(0, {{kMenuItemReleaseCode + 4}, {-1}, {-1}, {-1}, {-1}, {13}});
  EXPECT_EQ(clan, 2);
  EXPECT_EQ(netFront.log.size(), 3u);
}

TEST_F(ClanMenuTest, APictureOfTheMenuOnClanTwo) {
  settings().SetSettingInt(SettingKey::red_team_clan, 2);
  ClanMenu menu(0);
  menu.Setup();
  const char* lookDir = std::getenv("QOR2_LOOK_DIR");
  const std::filesystem::path picture =
      std::filesystem::path(lookDir != nullptr ? lookDir : folder()) / "clan_menu.ppm";
  ASSERT_TRUE(backend().WritePpm(picture.string()));
}

}  // namespace
}  // namespace menus
