// The Save/Load menu driven through the input queue on the headless screen with the sample data:
// paging, choosing and loading slots, saving from a slot's description field, the codes that
// leave it, and a picture of it to look at ("save_load_menu.ppm" in QOR2_LOOK_DIR when it is set,
// else in the test's own folder).
#include "menus/save_load_menu.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/clan_attributes.h"
#include "game/save_file_header.h"
#include "game/save_slots.h"
#include "menus/save_slot.h"
#include "net/net_state.h"
#include "platform/input.h"
#include "platform/window_manager.h"
#include "screen/messages/dialog_frame.h"
#include "screen/screen_color.h"
#include "screen/screen_layout.h"
#include "screen/team_pause.h"
#include "screen/window.h"
#include "sound/sound_manager.h"
#include "tests/game/saved_game_fixture.h"
#include "tests/menus/save_slot_files.h"
#include "tests/support/input_script.h"
#include "tests/support/test_world.h"
#include "tests/support/window_system_fixture.h"
#include "tools/sample_game.h"
#include "tools/sample_worlds.h"
#include "world/game_flow_state.h"
#include "world/game_timer.h"
#include "world/team_info.h"

namespace menus {
namespace {

using testing_support::InputStep;

// Each test runs the whole menu on a list of input steps and then checks the slot it answers, the
// sounds requested, the files in the test's folder and the game state. The answer is the number of
// the slot to load, or 0 when the menu is left without loading. A step list therefore has to end
// with something that closes the menu, a load or a leaving code. The first slot shown, the last
// saved slot, the game timer and the pause flag are global, so the fixture resets them before and
// after each test.
constexpr int kSlotSound = 3189;
constexpr int kCancelSound = 3214;
constexpr int kSaveSound = 3212;
constexpr int kLoadSound = 3216;
constexpr int kQuitSound = 3213;
constexpr int kEnter = 13;
constexpr int kEscape = 27;
constexpr int kPause = 281;

// The index counts from 0 on the page shown, while slots count from 1: with the first slot at 81,
// index 4 is slot 85.
int Press(int index) { return kSlotPressCode + index; }
int Release(int index) { return kSlotReleaseCode + index; }

class SaveLoadMenuTest : public testing_support::WindowSystemTest {
 protected:
  void SetUp() override {
    WindowSystemTest::SetUp();
    StartWithSampleData();
    // As in the game, Alt+P reaches the menus as a code.
    platform::InputSetPauseHandler(-1, nullptr);
    // One window covers the 640 by 480 screen, and the layouts are bound to its buffer, so it must
    // exist before BindScreenLayouts.
    const int window = platform::WindowCreate(0, 0, 640, 480, 0, platform::kWindowNeverRaise);
    ASSERT_GT(window, 0);
    platform::WindowShow(window);
    screen::BindScreenLayouts(window, platform::WindowGetBuffer(window));
    core::OpenClanAttributes();
    // Saves go to the test's own folder, where HeaderOf looks for them. The slash is added because
    // folder() is a path without one at its end.
    world.gameFlow.programFolder = folder().string() + "/";
    // The file type decides which saves the slots list and what a new save is called; tests of
    // other types change it before they run the menu.
    world.SetSetting(core::SettingKey::game_file_type, game::kSaveCustom);
    SaveLoadFirstSlot() = 1;
    game::LastSaveSlot() = 0;
    world::TheGameTimer() = {};
    screen::GamePaused() = false;
    // The observer holds `this`, so TearDown must take it away before the fixture is destroyed.
    sound::GlobalSoundManager().SetRequestObserver(
        [this](const sound::SoundRequest& r) { sounds.push_back(r.soundId); });
  }
  void TearDown() override {
    testing_support::StopInputScript();
    sound::GlobalSoundManager().SetRequestObserver(nullptr);
    // The observer is gone by now, so nothing this update does is added to `sounds`.
    sound::GlobalSoundManager().Update();
    screen::GamePaused() = false;
    world::TheGameTimer() = {};
    SaveLoadFirstSlot() = 1;
    game::LastSaveSlot() = 0;
    WindowSystemTest::TearDown();
  }

  // Runs the menu on a script of input; the slot it answers.
  int Run(bool allowSave, std::vector<InputStep> steps, bool textMode = false) {
    // The steps are queued before the menu opens, because RunSaveLoadMenu returns only when it is
    // closed.
    testing_support::StartInputScript(std::move(steps));
    const int slot = RunSaveLoadMenu(allowSave, textMode);
    testing_support::StopInputScript();
    return slot;
  }

  // A game to save: the scripted small game on a sample world.
  void StartSampleGame() {
    std::string error;
    // A failed ASSERT leaves this helper, not the test that called it.
    ASSERT_TRUE(tools::WriteSampleWorlds(folder().string(), &error)) << error;
    // Team 0 is the local player and team 1 the computer's aliens; both are set before the sample
    // game is built on them.
    world.SetTeam(0, world::kTeamLocalHuman, 2);
    world.SetTeam(1, world::kTeamComputer, world::kAlienClan);
    tools::SetUpSampleGame(tools::kSampleGameWorld, 0);
  }

  game::SaveFileHeader HeaderOf(const std::string& fileName) const {
    std::ifstream file(folder() / fileName, std::ios::binary);
    // The buffer starts as zeros. If the file is missing or short, the count check fails with its
    // name and the zeros are unpacked for the rest.
    std::vector<uint8_t> bytes(game::kSaveHeaderBytes);
    file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    EXPECT_EQ(file.gcount(), game::kSaveHeaderBytes) << fileName;
    return game::UnpackSaveHeader(bytes.data());
  }
  // "save<slot>.dta" holding a header of `fileType`.
  void WriteCustomSave(int slot, int fileType, const std::string& description) const {
    // The name is that of a custom save whatever `fileType` says, so a test can make the header
    // disagree with the name. The stream is a temporary, so the file is closed when the statement
    // ends.
    std::ofstream(folder() / game::SaveFileName(slot, game::kSaveCustom), std::ios::binary)
        .write(
            reinterpret_cast<const char*>(menus_test::HeaderOnlySave(fileType, description).data()),
            game::kSaveHeaderBytes);
  }

  // Declared before `world` and so destroyed after it.
  game_test::IntegerSettingsKept settingsKept;
  testing_support::TestWorld world;
  std::vector<int> sounds;
  os::ScopedVirtualClock clock{1000};
};

TEST_F(SaveLoadMenuTest, WhenLoadingReleasingAValidSlotLoadsItAndAnEmptyOneDoesNothing) {
  WriteCustomSave(4, game::kSaveCustom, "Four");
  WriteCustomSave(6, game::kSaveCustom, "Six");
  struct Case {
    const char* what;
    std::vector<InputStep> steps;
    int slot;
  };
  // The rows that load end without Escape, as loading itself closes the menu; the rows that do
  // nothing need one to get out.
  const Case cases[] = {
      {"valid slot 4", {{Press(3)}, {Release(3)}}, 4},
      {"empty slot 5", {{Press(4)}, {Release(4)}, {kEscape}}, 0},
      {"released without a press", {{Release(5)}}, 6},
      {"Load button on slot 6", {{Press(5)}, {kSaveLoadLoadCode}}, 6},
      {"Load button on the empty slot", {{Press(4)}, {kSaveLoadLoadCode}, {kEscape}}, 0},
      {"Load button without a slot", {{kSaveLoadLoadCode}, {kEscape}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Run(false, c.steps), c.slot);
    // No overruns means the menu closed within its script, so a loading row ended at its last
    // step.
    EXPECT_EQ(testing_support::InputScriptOverruns(), 0);
  }
}

TEST_F(SaveLoadMenuTest, InTextModeTheSlotsListScenarioFiles) {
  std::ofstream(folder() / "scnrio2.txt") << "description = \"Island\"\r\n";
  WriteCustomSave(1, game::kSaveCustom, "A saved game");
  // Slot 1 holds a saved game but no scenario file, so clicking it must do nothing. The run goes
  // on to slot 2 and answers that.
  EXPECT_EQ(Run(false, {{Press(0)}, {Release(0)}, {Press(1)}, {Release(1)}}, true), 2);
}

TEST_F(SaveLoadMenuTest, AScenarioListingNeverSavesOverTheScenarioFile) {
  StartSampleGame();
  std::ofstream(folder() / "scnrio2.txt") << "description = \"Island\"\r\n";
  // Choosing the slot, typing and Save would write an ordinary save; in a scenario listing they
  // must not.
  EXPECT_EQ(Run(true, {{Press(1)}, {'X'}, {kSaveLoadSaveCode}, {kEscape}}, true), 0);
  // Read in binary, so the line ending is compared byte for byte.
  std::ifstream file(folder() / "scnrio2.txt", std::ios::binary);
  EXPECT_TRUE(std::string(std::istreambuf_iterator<char>(file), {}) ==
              "description = \"Island\"\r\n")
      << "the scenario file was overwritten";
  EXPECT_EQ(game::LastSaveSlot(), 0);
}

TEST_F(SaveLoadMenuTest, PagesRunFromSlots1To10ToSlots91To100AndNoFurther) {
  WriteCustomSave(1, game::kSaveCustom, "First");
  WriteCustomSave(100, game::kSaveCustom, "Last");
  WriteCustomSave(85, game::kSaveCustom, "Eighty-five");

  // The first page down goes from 81 to 91 and the second has nowhere to go, so index 9 is slot 91
  // + 9 = 100.
  SaveLoadFirstSlot() = 81;
  EXPECT_EQ(
      Run(false, {{kSaveLoadPageDownCode}, {kSaveLoadPageDownCode}, {Press(9)}, {Release(9)}}),
      100);
  EXPECT_EQ(SaveLoadFirstSlot(), 91);  // kept for the next opening
  // Both page downs sound, also the one that does not move; the press and the load follow.
  EXPECT_EQ(sounds, (std::vector<int>{kSlotSound, kSlotSound, kSlotSound, kLoadSound}));

  // It opens at 91, kept from the run before; one page up gives 81, and index 4 is slot 85.
  EXPECT_EQ(Run(false, {{kSaveLoadPageUpCode}, {Press(4)}, {Release(4)}}), 85);
  EXPECT_EQ(SaveLoadFirstSlot(), 81);

  // The same limit at the other end: 11 becomes 1, and the second page up leaves it there.
  SaveLoadFirstSlot() = 11;
  EXPECT_EQ(Run(false, {{kSaveLoadPageUpCode}, {kSaveLoadPageUpCode}, {Press(0)}, {Release(0)}}),
            1);
  EXPECT_EQ(SaveLoadFirstSlot(), 1);
}

TEST_F(SaveLoadMenuTest, AClickChoosesASlotAndASecondClickOnItLoadsIt) {
  WriteCustomSave(3, game::kSaveCustom, "Three");
  const int x = 49 + 100;  // slot index 2: the left column's third row, at (49, 209)
  const int y = 209 + 30;
  // A step is a key code, the pointer's x and y, and the button. The two changes from 0 to 1 and
  // back are the two clicks: the first chooses the slot and the second loads it.
  EXPECT_EQ(
      Run(false,
          {{-1, x, y, 0}, {-1, x, y, 1}, {-1, x, y, 0}, {-1, x, y, 1}, {-1, x, y, 0}, {-1}, {-1}}),
      3);
  EXPECT_EQ(sounds, (std::vector<int>{kSlotSound, kLoadSound}));
}

TEST_F(SaveLoadMenuTest, EnterInADescriptionSavesTheGameIntoThatSlot) {
  StartSampleGame();
  // The slot starts with another description and another type, so both header checks below show
  // that the file was replaced.
  WriteCustomSave(3, game::kSaveHotSeat, "Old");
  const std::vector<InputStep> steps = {{Press(2)}, {'R'}, {'i'},    {'v'},
                                        {'e'},      {'r'}, {kEnter}, {kEscape}};
  // The answer is 0 although the game was saved: saving leaves the menu open, and Escape closes
  // it.
  EXPECT_EQ(Run(true, steps), 0);
  const game::SaveFileHeader header = HeaderOf("save3.dta");
  EXPECT_EQ(std::string(header.description.data()), "River");
  EXPECT_EQ(header.saveType, game::kSaveCustom);
  EXPECT_EQ(game::LastSaveSlot(), 3);
  EXPECT_EQ(sounds, (std::vector<int>{kSlotSound, kSaveSound}));
  // In a local game no other player needs the file, so no packet is sent.
  EXPECT_TRUE(testing_support::CallsNamed(world.calls, "SendSaveGamePacket").empty());
}

TEST_F(SaveLoadMenuTest, AMissionSaveKeepsItsVictoryTypeAndAMultiplayerScenarioNamesItsTeams) {
  StartSampleGame();
  world.SetSetting(core::SettingKey::game_file_type, game::kSaveMps);
  net::NetworkGameActive = 1;  // an MPS game in a network game is listed as a multiplayer save
  // Turn 7 shows the restart: a save of this type sets the turn to 1.
  world::GameFlow().TurnNumber = 7;
  core::CurrentVictoryType = 3;
  EXPECT_EQ(Run(true, {{Press(4)}, {'M'}, {kSaveLoadSaveCode}, {kEscape}}), 0);
  // Put back before the checks, since the flag is global and would otherwise reach later tests.
  net::NetworkGameActive = 0;
  EXPECT_EQ(world::GameFlow().TurnNumber, 1);
  EXPECT_EQ(core::CurrentVictoryType, 3);
  // Index 4 is slot 5, and the network game gives the file the ending "mlt" instead of "dta".
  EXPECT_EQ(HeaderOf("save5.mlt").victoryType, 3);
  const game::SaveFileHeader header = HeaderOf("save5.mlt");
  EXPECT_EQ(header.saveType, game::kSaveMps);
  EXPECT_EQ(testing_support::CallsNamed(world.calls, "SendSaveGamePacket"),
            testing_support::CallLog{"SendSaveGamePacket(save5.mlt, M)"});
}

TEST_F(SaveLoadMenuTest, SavesOfTheMissionTypesStartAgainAtTurnOneAndKeepTheVictoryType) {
  StartSampleGame();
  struct Case {
    int type;
    bool mission;
  };
  const Case cases[] = {{game::kSaveCustom, false},  {game::kSaveTraining, true},
                        {game::kSaveCampaign, true}, {game::kSaveHotSeat, false},
                        {game::kSaveScenario, true}, {game::kSaveMps, true}};
  // The row number is the slot index too, so every type saves into a slot of its own.
  for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
    world.SetSetting(core::SettingKey::game_file_type, cases[i].type);
    // Set again for each row, because a mission save leaves the turn at 1.
    world::GameFlow().TurnNumber = 7;
    core::CurrentVictoryType = 4;
    EXPECT_EQ(Run(true, {{Press(i)}, {'M'}, {kSaveLoadSaveCode}, {kEscape}}), 0);
    EXPECT_EQ(world::GameFlow().TurnNumber, cases[i].mission ? 1 : 7) << "type " << cases[i].type;
    EXPECT_EQ(core::CurrentVictoryType, 4) << "type " << cases[i].type;
  }
}

TEST_F(SaveLoadMenuTest, AFailedSaveLeavesTheSlotAsItWas) {
  StartSampleGame();
  std::ofstream(folder() / "save4.dta") << "an older save";
  // Read permission alone replaces the file's permissions, so the menu cannot open it for writing.
  // Its text is no valid save either, which is why Load after the failed Save must answer 0 and
  // not 4.
  std::filesystem::permissions(folder() / "save4.dta", std::filesystem::perms::owner_read);
  EXPECT_EQ(Run(true, {{Press(3)}, {'X'}, {kSaveLoadSaveCode}, {kSaveLoadLoadCode}, {kEscape}}), 0)
      << "the slot cannot be loaded";
  EXPECT_EQ(game::LastSaveSlot(), 0);
}

TEST_F(SaveLoadMenuTest, SaveWithoutAChosenSlotOnlyPlaysItsSound) {
  EXPECT_EQ(Run(true, {{kSaveLoadSaveCode}, {kEscape}}), 0);
  EXPECT_EQ(sounds, std::vector<int>{kSaveSound});
  EXPECT_EQ(game::LastSaveSlot(), 0);
}

TEST_F(SaveLoadMenuTest, LoadingFromTheGameIsRefusedInANetworkGame) {
  WriteCustomSave(2, game::kSaveMultiplayer, "Remote");
  world.SetSetting(core::SettingKey::game_file_type, game::kSaveMultiplayer);
  // WriteCustomSave gives the name of a custom save, but a multiplayer listing looks for "mlt".
  std::filesystem::rename(folder() / "save2.dta", folder() / "save2.mlt");
  net::NetworkGameActive = 1;
  world::GameFlow().GameState = world::kGameStatePlayingTurn;
  // The refusal is the game's dialog, over everything while the first Escape closes it.
  int windowsWithDialog = 0;
  int topWidth = 0;
  // The action runs as this Escape is delivered, while the dialog is still open, and notes the
  // window count and the width of the topmost window. The Escape after it closes the menu.
  const InputStep closeDialog{kEscape, -1, -1, 0, [&] {
                                windowsWithDialog = platform::WindowCount();
                                topWidth = platform::WindowAtIndex(windowsWithDialog - 1)->width;
                              }};
  const int windowsBefore = platform::WindowCount();
  EXPECT_EQ(Run(true, {{Press(1)}, {kSaveLoadLoadCode}, closeDialog, {kEscape}}), 0);
  net::NetworkGameActive = 0;
  EXPECT_TRUE(backend().messages().empty()) << "no system box while the game window stands";
  EXPECT_EQ(windowsWithDialog, windowsBefore + 1);
  EXPECT_EQ(topWidth, screen::Window(screen::kDialogBackground).width());
  EXPECT_EQ(platform::WindowCount(), windowsBefore) << "the dialog is gone";
  EXPECT_EQ(world::GameFlow().GameState, world::kGameStatePlayingTurn);
  // Loading only, the same slot loads.
  net::NetworkGameActive = 1;
  // The same slot and the same network game, but without saving allowed: the refusal belongs to
  // the menu opened from a running game.
  EXPECT_EQ(Run(false, {{Press(1)}, {kSaveLoadLoadCode}}), 2);
  net::NetworkGameActive = 0;
}

TEST_F(SaveLoadMenuTest, ReturnQuitEscapeAndPause) {
  world.StartGame();
  world.SetTeam(0, world::kTeamLocalHuman, 2);
  world::GameFlow().GameState = world::kGameStatePlayingTurn;
  EXPECT_EQ(Run(true, {{kSaveLoadReturnCode}}), 0);
  EXPECT_EQ(sounds, std::vector<int>{kCancelSound});
  EXPECT_EQ(world::GameFlow().GameState, world::kGameStatePlayingTurn);

  // The second pause code adds no second message and does not lift the pause.
  EXPECT_EQ(Run(true, {{kPause}, {kPause}, {kEscape}}), 0);
  EXPECT_EQ(world::teams[0].paused, 1);
  EXPECT_TRUE(screen::GamePaused());
  EXPECT_EQ(testing_support::CallsNamed(world.calls, "ShowMessage"),
            testing_support::CallLog{"ShowMessage(Game Paused.)"});

  // Sounds pile up over the runs of a test, so the list is emptied to see the quit sound alone.
  sounds.clear();
  EXPECT_EQ(Run(true, {{kSaveLoadQuitCode}}), 0);
  EXPECT_EQ(sounds, std::vector<int>{kQuitSound});
  // Quit and Return both answer 0; the game state is what tells them apart.
  EXPECT_EQ(world::GameFlow().GameState, world::kGameStateMenus);
}

TEST_F(SaveLoadMenuTest, TheTurnClockStandsStillWhileTheMenuIsOpenOutsideRealTime) {
  world::GameTimer& timer = world::TheGameTimer();
  struct Case {
    uint8_t playMode;
    bool running;
    bool runningInMenu;
    bool runningAfter;
  };
  // A running turn clock stops for the menu and starts again after it, a stopped one is not
  // started by it, and in real time the clock runs on.
  for (const Case& c : {Case{world::kPlayModeTurns, true, false, true},
                        Case{world::kPlayModeTurns, false, false, false},
                        Case{world::kPlayModeRealTime, true, true, true}}) {
    SCOPED_TRACE(static_cast<int>(c.playMode));
    world::GameFlow().PlayMode = c.playMode;
    timer.SetSeconds(180);
    timer.Start(c.running);
    // Starts as the opposite of what is expected, so the check fails if the step's action never
    // runs.
    bool inMenu = !c.runningInMenu;
    EXPECT_EQ(Run(false, {{-1, -1, -1, 0, [&] { inMenu = timer.running(); }}, {kEscape}}), 0);
    EXPECT_EQ(inMenu, c.runningInMenu);
    EXPECT_EQ(timer.running(), c.runningAfter);
  }
}

TEST_F(SaveLoadMenuTest, APictureOfTheMenuWithSlotsFilledAndADescriptionBeingEdited) {
  WriteCustomSave(1, game::kSaveCustom, "Desert crossing");
  WriteCustomSave(2, game::kSaveHotSeat, "Two of us");
  WriteCustomSave(4, game::kSaveCampaign, "Mission 3");
  // Slot 6 gets a valid save, so the right column has a filled slot as well.
  std::filesystem::copy_file(folder() / "save1.dta", folder() / "save6.dta");
  std::ofstream(folder() / "save7.dta", std::ios::binary) << "old";  // another version: shown empty
  const char* lookDir = std::getenv("QOR2_LOOK_DIR");
  const std::filesystem::path picture =
      std::filesystem::path(lookDir != nullptr ? lookDir : folder()) / "save_load_menu.ppm";
  std::vector<uint16_t> shown;
  // Rows start at 47 and are 81 pixels apart, so index 4 is at 47 + 4 * 81 = 371. Index 5 begins
  // the right column, at x 401.
  const int clickX = 49 + 100;  // slot index 4, clicked
  const int clickY = 371 + 30;
  EXPECT_EQ(Run(true, {{-1, clickX, clickY, 0},
                       {-1, clickX, clickY, 1},
                       {-1, clickX, clickY, 0},
                       {'S'},
                       {'u'},
                       {'n'},
                       {-1, 400, 470, 0,
                        [&] {
                          // A failed ASSERT here leaves the lambda alone; `shown` then stays
                          // empty, and the size check after the run stops the test before a pixel
                          // is read.
                          ASSERT_TRUE(backend().WritePpm(picture.string()));
                          shown = backend().pixels();
                        }},
                       {kEscape},
                       {kEscape}}),
            0);
  ASSERT_EQ(shown.size(), 640u * 480u);
  auto pixel = [&shown](int x, int y) { return shown[static_cast<size_t>(y) * 640 + x]; };
  // The chosen slot shows its down picture, the others their up pictures: their bodies differ.
  EXPECT_NE(pixel(49 + 194, 371 + 30), pixel(49 + 194, 47 + 30));
  // The title, the slot numbers and the captions are written in the menu's text colour.
  const uint16_t text = screen::ScreenColours().listText;
  // Counts the pixels of a box that have exactly the text colour. The checks ask for more than a
  // modest number, enough to show that something is written there without fixing the shape of the
  // letters.
  auto textIn = [&](int left, int top, int width, int height) {
    int count = 0;
    for (int y = top; y < top + height; ++y) {
      for (int x = left; x < left + width; ++x) {
        count += pixel(x, y) == text;
      }
    }
    return count;
  };
  EXPECT_GT(textIn(229, 5, 181, 21), 50);             // "Save/Load Menu"
  EXPECT_GT(textIn(49 + 3, 47 + 3, 39, 54), 10);      // slot 1's number
  EXPECT_GT(textIn(49 + 45, 47 + 3, 150, 17), 30);    // "save1.dta"
  // Slot 4's file has the name of a custom save, but its header says campaign, and the header's
  // type is the one shown.
  EXPECT_GT(textIn(49 + 45, 290 + 20, 150, 17), 30);  // "Campaign": the file's own type
  EXPECT_EQ(textIn(401 + 45, 128 + 3, 150, 17), 0);   // slot 7 holds another version: no name
  EXPECT_GT(textIn(49 + 45, 371 + 39, 143, 17), 10);  // "Sun" in slot 5's field
}

}  // namespace
}  // namespace menus
