// The main menu with a fake session: what its keys do, the click of a held button, the idle demos
// and the settings they leave as they were, the New Game menu, and the load menu's slot played.
#include "menus/main_menu.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/save_slots.h"
#include "menus/demo_game.h"
#include "menus/main_menu.h"
#include "menus/menu_buttons.h"
#include "menus/menu_items.h"
#include "menus/save_slot.h"
#include "tests/menus/front_end_fixture.h"
#include "tests/menus/save_slot_files.h"

namespace menus {
namespace {

using testing_support::InputStep;
// Sound numbers as the fixture's list of sounds records them: 3155 for the menu button pressed in
// these tests, 3164 for Exit.
constexpr int kClick = 3155;
constexpr int kExitClick = 3164;

// The number of the next demo lives outside the fixture and would carry over from one test to the
// next, so it is put back to 1 both before and after each test.
class MainMenuTest : public menus_test::FrontEndTest {
 protected:
  void SetUp() override {
    FrontEndTest::SetUp();
    NextDemoNumber() = 1;
  }
  void TearDown() override {
    NextDemoNumber() = 1;
    FrontEndTest::TearDown();
  }
  // Plays the whole menu from a script. The steps are queued before the menu starts, because the
  // call does not return until the menu is left; each script here therefore ends with E, in either
  // case. Stopping the script afterwards keeps it from feeding later input.
  void Run(std::vector<InputStep> steps) {
    Script(std::move(steps));
    RunMainMenuUntilExit();
    testing_support::StopInputScript();
  }
};

TEST_F(MainMenuTest, AHeldPressClicksOnceAndExitEndsTheProgramWithMessageOne) {
  // Three press codes of button 0 in a row count as one held press and click once. The 'e' that
  // leaves the menu adds no sound of its own, so the list holds just the first click and the one
  // of button 6.
  Run({{kMenuPressCode + 0},
       {kMenuPressCode + 0},
       {kMenuPressCode + 0},
       {'M'},
       {'D'},
       {kMenuPressCode + 6},
       {'e'}});
  EXPECT_EQ(sounds, (std::vector<int>{kClick, kExitClick}));
  EXPECT_EQ(session.exits, (std::vector<int>{1}));
  EXPECT_TRUE(session.played.empty()) << "M and D have no action";
  // No overrun means that the menu asked for no further input once 'e' had been read.
  EXPECT_EQ(testing_support::InputScriptOverruns(), 0);
  EXPECT_EQ(CurrentMenuButtonTable(), nullptr) << "Exit took the buttons down";
  EXPECT_EQ(world::GameFlow().GameState, world::kGameStateMenus);
  EXPECT_EQ(music, (std::vector<int>{3117}));
}

TEST_F(MainMenuTest, AKeyReleasedAfterAnotherPressClicksAgain) {
  // The M between the two presses has no action, but it is a different code and so ends the hold:
  // the same button clicks a second time.
  Run({{kMenuPressCode + 1}, {'M'}, {kMenuPressCode + 1}, {'E'}});
  EXPECT_EQ(sounds, (std::vector<int>{kClick, kClick}));
}

TEST_F(MainMenuTest, StartsWithTheStartSettings) {
  // The planted values differ from the start settings, so the checks after the run can pass only
  // if the menu has overwritten them: 3 becomes 0, 7 becomes 150 and 2 becomes 0.
  settings().SetSettingInt(core::SettingKey::world, 3);
  settings().SetSettingInt(core::SettingKey::start_gold, 7);
  settings().SetSettingInt(core::SettingKey::victory_type, 2);
  Run({{'E'}});
  EXPECT_EQ(settings().GetSettingInt(core::SettingKey::world), 0);
  EXPECT_EQ(settings().GetSettingInt(core::SettingKey::start_gold), 150);
  EXPECT_EQ(settings().GetSettingInt(core::SettingKey::victory_type), 0);
  EXPECT_EQ(settings().GetSettingInt(core::SettingKey::raw_resource), 1);
  // The victory type is also held in a global beside the settings, and the two have to agree.
  EXPECT_EQ(core::CurrentVictoryType, 0);
}

TEST_F(MainMenuTest, LowerCaseNOpensTheNewGameMenuWhoseCancelComesBack) {
  // M opens the list of custom scenarios, which Escape leaves.
  Run({{'n'}, {'U'}, {'M'}, {27}, {'A'}, {kMenuPressCode + 4}, {'c'}, {'E'}});
  // One sound for eight codes: the letters that open and leave the menus are silent.
  EXPECT_EQ(sounds, (std::vector<int>{3162}));  // the New Game menu's Cancel click
  EXPECT_TRUE(session.played.empty());
  // The single exit comes from the last E, which only the main menu can answer after Cancel has
  // returned to it.
  EXPECT_EQ(session.exits, (std::vector<int>{1}));
}

TEST_F(MainMenuTest, LoadPlaysTheSlotTheLoadMenuAnswers) {
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the menu looks for it. The bytes written from are also a temporary, which lives just as
  // long.
  std::ofstream(folder() / game::SaveFileName(4, game::kSaveCustom), std::ios::binary)
      .write(reinterpret_cast<const char*>(
                 menus_test::HeaderOnlySave(game::kSaveCustom, "Four").data()),
             game::kSaveHeaderBytes);
  world.gameFlow.programFolder = folder().string() + "/";
  // Slot codes count from 0, so code + 3 is slot 4. The second L opens the load menu again and
  // Escape leaves it, which must not play anything: one game is expected in all.
  Run({{'L'}, {kSlotPressCode + 3}, {kSlotReleaseCode + 3}, {'L'}, {27}, {'E'}});
  ASSERT_EQ(session.played.size(), 1u);
  EXPECT_EQ(session.played[0].startKind, 10);
  EXPECT_EQ(session.played[0].fileType, game::kSaveCustom);
  EXPECT_EQ(session.played[0].fileNumber, 4);
}

TEST_F(MainMenuTest, AMinuteWithoutInputPlaysTheNextDemoThatExistsAndKeepsTheSettings) {
  using core::SettingKey;
  // Demo 3 is the only one in the folder, so the search that starts at 1 has to pass over two
  // missing files.
  std::ofstream(folder() / "save3.dmo") << "demo";
  // The demo's 17 settings, each given a value of its own before and changed by the demo.
  const SettingKey numbers[] = {
      SettingKey::opponent,       SettingKey::timer,        SettingKey::endturn,
      SettingKey::pause_max_time, SettingKey::play_mode,    SettingKey::line_of_sight,
      SettingKey::start_gold,     SettingKey::raw_resource, SettingKey::gold_resource,
      SettingKey::alien_life,
  };
  const SettingKey texts[] = {
      SettingKey::player_name,       SettingKey::red_team_name,  SettingKey::green_team_name,
      SettingKey::blue_team_name,    SettingKey::gray_team_name, SettingKey::yellow_team_name,
      SettingKey::magenta_team_name,
  };
  // The menu's start settings come first; the rest are the test's.
  settings().SetSettingInt(SettingKey::opponent, 2);
  settings().SetSettingInt(SettingKey::timer, 240);
  settings().SetSettingInt(SettingKey::endturn, 15);
  settings().SetSettingInt(SettingKey::pause_max_time, 30);
  settings().SetSettingInt(SettingKey::play_mode, 1);
  settings().SetSettingInt(SettingKey::line_of_sight, 0);
  for (int i = 0; i < static_cast<int>(std::size(texts)); ++i) {
    settings().SetSettingString(texts[i], "Name" + std::to_string(i));
  }
  std::vector<int> before;
  // Runs while the fake session plays the demo. It notes the values the demo starts with, then
  // overwrites them; 77 is none of the expected values, so a setting that is not put back shows
  // up.
  session.duringGame = [&] {
    for (SettingKey key : numbers) {
      before.push_back(settings().GetSettingInt(key));
      settings().SetSettingInt(key, 77);
    }
    for (SettingKey key : texts) {
      settings().SetSettingString(key, "Demo");
    }
  };
  // A step that gives no key and leaves the mouse alone, but moves the fake clock on when it is
  // read.
  auto idle = [this](uint32_t ms) {
    return InputStep{-1, -1, -1, 0, [this, ms] { clock.clock().Advance(ms); }};
  };
  Run({idle(60000), {-1}, {-1}, idle(60001), {-1}, {-1}, {'E'}});
  // This has to stop the test on failure: without a demo played, the list of noted values stays
  // empty and the loop below would read past its end.
  ASSERT_EQ(session.played.size(), 1u) << "60,000 ms are not more than a minute";
  EXPECT_EQ(session.played[0].fileType, game::kSaveDemo);
  EXPECT_EQ(session.played[0].fileNumber, 3) << "1 and 2 were tried and are missing";
  EXPECT_EQ(NextDemoNumber(), 4);
  // In the order of the numbers array: the first six are the values set above, the last four (150,
  // 1, 1, 0) are the menu's own start settings.
  EXPECT_EQ(before, (std::vector<int>{2, 240, 15, 30, 1, 0, 150, 1, 1, 0}));
  for (int i = 0; i < static_cast<int>(std::size(numbers)); ++i) {
    EXPECT_EQ(settings().GetSettingInt(numbers[i]), before[i]) << "number " << i;
  }
  for (int i = 0; i < static_cast<int>(std::size(texts)); ++i) {
    char name[31] = {};
    settings().GetSettingString(texts[i], name, sizeof name);
    EXPECT_EQ(std::string(name), "Name" + std::to_string(i));
  }
}

TEST_F(MainMenuTest, TheNextIdleMinuteTriesFromTheDemoAfterTheLastOneAndWraps) {
  std::ofstream(folder() / "save3.dmo") << "demo";
  NextDemoNumber() = 4;
  // Called directly, the function tells whether the demo could be played. The successful call is
  // entry 0 of the played games, so the idle demo checked below is entry 1.
  EXPECT_TRUE(PlayDemoGame(3));
  EXPECT_FALSE(PlayDemoGame(4));
  auto idle = [this] { return InputStep{-1, -1, -1, 0, [this] { clock.clock().Advance(60001); }}; };
  Run({{-1}, idle(), {-1}, {-1}, {'E'}});
  ASSERT_EQ(session.played.size(), 2u);
  EXPECT_EQ(session.played[1].fileNumber, 3) << "4 .. 10, then 1, 2 and 3";
  EXPECT_EQ(NextDemoNumber(), 4);
}

TEST_F(MainMenuTest, APictureOfTheMainMenu) {
  const char* lookDir = std::getenv("QOR2_LOOK_DIR");
  const std::filesystem::path picture =
      std::filesystem::path(lookDir != nullptr ? lookDir : folder()) / "main_menu.ppm";
  bool written = false;
  // The picture is taken by the first step's action, while the menu is still up; once Run returns,
  // E has taken it down.
  Run({{-1, -1, -1, 0, [&] { written = backend().WritePpm(picture.string()); }}, {'E'}});
  EXPECT_TRUE(written);
}

TEST(IsPointInScreenRectTest, EdgesAreInsideAndRectanglesOffTheScreenHoldNothing) {
  struct Case {
    int x, y, left, top, width, height;
    bool inside;
  };
  // Width and height are added to the left and top edges, and the sum is still inside: from 10
  // with width 5, 10 to 15 are in and 16 is out. Positions of 640 and 480 are accepted, 641 and
  // 481 are not. A width of 641 or a height of 481 rejects the whole rectangle, even for a point
  // well within it.
  const Case cases[] = {
      {10, 10, 10, 10, 5, 5, true},      {15, 15, 10, 10, 5, 5, true},
      {16, 15, 10, 10, 5, 5, false},     {15, 16, 10, 10, 5, 5, false},
      {9, 12, 10, 10, 5, 5, false},      {0, 0, -1, 0, 5, 5, false},
      {0, 0, 0, -1, 5, 5, false},        {641, 0, 641, 0, 0, 0, false},
      {640, 0, 640, 0, 0, 0, true},      {0, 481, 0, 481, 0, 0, false},
      {0, 480, 0, 480, 0, 0, true},      {100, 100, 0, 0, 641, 200, false},
      {100, 100, 0, 0, 200, 481, false}, {2, 2, 0, 0, -1, 5, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsPointInScreenRect(c.x, c.y, c.left, c.top, c.width, c.height), c.inside)
        << c.x << "," << c.y << " in " << c.left << "," << c.top << " " << c.width << "x"
        << c.height;
  }
}

}  // namespace
}  // namespace menus
