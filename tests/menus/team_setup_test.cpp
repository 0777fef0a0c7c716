// The team set-up menu on the headless screen with the sample data: the check of the players,
// the red and green rows' types, the names Done gives, a custom scenario's teams and settings
// from its header, the clan menu from a clan button, and a picture of it ("team_setup.ppm" in
// QOR2_LOOK_DIR, else the test's folder).
#include "menus/team_setup.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/clan_attributes.h"
#include "core/settings.h"
#include "core/smart_file_writer.h"
#include "game/save_file_header.h"
#include "game/save_slots.h"
#include "menus/menu_buttons.h"
#include "tests/menus/front_end_fixture.h"

namespace menus {
namespace {

using core::SettingKey;

class TeamSetupTest : public menus_test::FrontEndTest {
 protected:
  void SetUp() override {
    FrontEndTest::SetUp();
    core::OpenClanAttributes();
    settings().SetSettingInt(SettingKey::game_file_type, 0);
  }
  void TearDown() override {
    core::CloseClanAttributes();
    FrontEndTest::TearDown();
  }
  void SetTypes(std::vector<int> types) {
    for (int team = 0; team < world::kPlayerTeams; ++team) {
      settings().SetSettingInt(TeamPlayerKey(team), types[team]);
    }
  }
  std::vector<int> Types() {
    std::vector<int> types;
    for (int team = 0; team < world::kPlayerTeams; ++team) {
      types.push_back(settings().GetSettingInt(TeamPlayerKey(team)));
    }
    return types;
  }
  std::string Name(int team) {
    char name[32] = {};
    settings().GetSettingString(
        static_cast<SettingKey>(static_cast<int>(SettingKey::red_team_name) + team), name,
        sizeof name);
    return name;
  }
};

TEST_F(TeamSetupTest, TheCheckWantsTwoPlayersOrInHotSeatTwoHumans) {
  struct Case {
    std::vector<int> types;
    bool teamSetupMode;
    const char* message;
  };
  for (const Case& c :
       {Case{{1, 2, 0, 0, 0, 0}, true, nullptr},
        Case{{1, 0, 0, 0, 0, 0}, true, kTooFewPlayersMessage},
        Case{{0, 0, 0, 0, 0, 2}, true, kTooFewPlayersMessage},
        Case{{0, 0, 0, 2, 0, 2}, true, nullptr},
        Case{{1, 2, 2, 0, 0, 0}, false, kTooFewHumansMessage},
        Case{{1, 1, 0, 0, 0, 0}, false, nullptr}, Case{{0, 0, 0, 0, 1, 1}, false, nullptr}}) {
    SetTypes(c.types);
    EXPECT_EQ(CheckTeamPlayers(c.teamSetupMode), c.message);
  }
}

TEST_F(TeamSetupTest, HumanOnGreenInTeamSetUpModeMakesRedTakeGreensType) {
  SetTypes({1, 2, 0, 0, 0, 0});
  TeamSetupMenu menu(true);
  menu.Setup();
  menu.HandleCode(kMenuItemReleaseCode + kTeamHumanItem + 1);
  EXPECT_EQ(Types(), (std::vector<int>{2, 1, 0, 0, 0, 0}));
  EXPECT_TRUE(menu.button(kTeamHumanItem + 1)->pressed());
  EXPECT_TRUE(menu.button(kTeamComputerItem)->pressed());
  EXPECT_TRUE(menu.button(kTeamClanItem + 1)->enabled()) << "a human team chooses its clan";
  EXPECT_FALSE(menu.button(kTeamClanItem)->enabled());
  menu.HandleCode(kMenuItemReleaseCode + kTeamNoneItem);
  EXPECT_EQ(Types(), (std::vector<int>{0, 1, 0, 0, 0, 0}));
  // Hot seat: Human adds a human.
  TeamSetupMenu hotSeat(false);
  hotSeat.Setup();
  hotSeat.HandleCode(kMenuItemReleaseCode + kTeamHumanItem);
  EXPECT_EQ(Types(), (std::vector<int>{1, 1, 0, 0, 0, 0}));
}

TEST_F(TeamSetupTest, DoneNamesTheFirstHumanTeamAfterThePlayerAndTheOthersByColour) {
  settings().SetSettingString(SettingKey::player_name, "Ada");
  Script({{kMenuItemReleaseCode + kTeamHumanItem + 1}, {13}});
  EXPECT_EQ(RunTeamSetupMenu(true), 1);
  EXPECT_EQ(Types(), (std::vector<int>{2, 1, 0, 0, 0, 0}));
  const std::vector<std::string> names = {Name(0), Name(1), Name(2), Name(3), Name(4), Name(5)};
  EXPECT_EQ(names, (std::vector<std::string>{"Red Team", "Ada", "Blue Team", "Gray Team",
                                             "Yellow Team", "Magenta Team"}));
  // Hot seat: every team by its colour.
  Script({{13}});
  EXPECT_EQ(RunTeamSetupMenu(false), 1);
  EXPECT_EQ(Types(), (std::vector<int>{1, 1, 0, 0, 0, 0}));
  EXPECT_EQ(Name(0), "Red Team");
  EXPECT_EQ(Name(1), "Green Team");
}

TEST_F(TeamSetupTest, ACheckThatFailsKeepsTheMenuOpen) {
  // Red none: one player. Done shows the message (its box takes Enter); Cancel answers 0.
  Script(
      {{kMenuItemReleaseCode + kTeamNoneItem}, {kMenuItemReleaseCode + kTeamDoneItem}, {13}, {27}});
  EXPECT_EQ(RunTeamSetupMenu(true), 0);
  EXPECT_EQ(testing_support::InputScriptOverruns(), 0);
}

TEST_F(TeamSetupTest, AScenariosHeaderGivesTheTeamsAndItsSettingsArePutBackButLineOfSight) {
  // The scenario's file: the header with kinds (0, 2, 1, 0, 4, 0), then its options.
  settings().SetSettingInt(SettingKey::line_of_sight, 1);
  settings().SetSettingInt(SettingKey::opponent, 4);
  settings().SetSettingInt(SettingKey::timer, 240);
  {
    core::SmartFileWriter writer;
    game::SaveFileHeader header;
    header.saveType = game::kSaveMps;
    header.teamKinds = {0, 2, 1, 0, 4, 0};
    const auto bytes = game::PackSaveHeader(header);
    ASSERT_TRUE(writer.Open((folder() / "save3.mps").string().c_str()));
    writer.WriteBytes(bytes.data(), static_cast<int>(bytes.size()));
    settings().WriteSettingsSection(writer, SettingKey::OPTIONS);
    ASSERT_TRUE(writer.Close());
  }
  settings().SetSettingInt(SettingKey::line_of_sight, 0);
  settings().SetSettingInt(SettingKey::opponent, 1);
  settings().SetSettingInt(SettingKey::timer, 60);
  settings().SetSettingInt(SettingKey::game_file_type, game::kSaveMps);
  settings().SetSettingInt(SettingKey::game_file_number, 3);
  SetTypes({1, 1, 1, 1, 1, 1});
  TeamSetupMenu menu(true);
  menu.Setup();
  EXPECT_EQ(Types(), (std::vector<int>{0, 1, 2, 0, 0, 0}));
  EXPECT_EQ(settings().GetSettingInt(SettingKey::line_of_sight), 1) << "the file's";
  EXPECT_EQ(settings().GetSettingInt(SettingKey::opponent), 1);
  EXPECT_EQ(settings().GetSettingInt(SettingKey::timer), 60);
  // Red is not in the file: its row is off; green's is on, and no clan button is.
  EXPECT_FALSE(menu.present(0));
  EXPECT_TRUE(menu.present(1));
  EXPECT_FALSE(menu.button(kTeamHumanItem)->enabled());
  EXPECT_TRUE(menu.button(kTeamHumanItem + 1)->enabled());
  EXPECT_FALSE(menu.button(kTeamClanItem + 1)->enabled());
  EXPECT_TRUE(menu.button(kTeamDoneItem)->enabled());
}

TEST_F(TeamSetupTest, TheClanButtonRunsTheClanMenuForItsTeam) {
  settings().SetSettingInt(SettingKey::red_team_clan, 3);
  // Red's clan button; in the clan menu clan 6 and Done; back in the team set-up, Done.
  Script({{kMenuItemReleaseCode + kTeamClanItem}, {kMenuItemReleaseCode + 5}, {13}, {13}});
  EXPECT_EQ(RunTeamSetupMenu(true), 1);
  EXPECT_EQ(settings().GetSettingInt(SettingKey::red_team_clan), 6);
  EXPECT_EQ(testing_support::InputScriptOverruns(), 0);
}

TEST_F(TeamSetupTest, APictureOfTheMenu) {
  SetTypes({1, 2, 0, 0, 0, 0});
  settings().SetSettingInt(SettingKey::red_team_clan, 4);
  TeamSetupMenu menu(true);
  menu.Setup();
  const char* lookDir = std::getenv("QOR2_LOOK_DIR");
  const std::filesystem::path picture =
      std::filesystem::path(lookDir != nullptr ? lookDir : folder()) / "team_setup.ppm";
  ASSERT_TRUE(backend().WritePpm(picture.string()));
}

}  // namespace
}  // namespace menus
