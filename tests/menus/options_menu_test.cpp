// The options menu: the deposit settings of each resource level, the choice framed for a value,
// the items each mode offers, play-mode choices, and what Done and Cancel keep.
#include "menus/options_menu.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "core/settings.h"
#include "menus/menu_buttons.h"
#include "menus/menu_text.h"
#include "menus/resource_levels.h"
#include "menus/scenario_editing.h"
#include "tests/menus/front_end_fixture.h"

namespace menus {
namespace {

using core::SettingKey;

// These tests mostly drive an options menu by hand: they build it for a mode, call Setup, feed it
// input codes and read the outcome back from the global settings. The exception is the polling
// test, which sends scripted input through RunOptionsMenu. The resource levels and the framing
// rule are checked without a menu, straight on the functions that hold them. The settings are
// shared by the whole process, so a test sets the values it depends on before the menu is built.
int Get(SettingKey key) { return core::GlobalSettings().GetSettingInt(key); }
void Set(SettingKey key, int value) { core::GlobalSettings().SetSettingInt(key, value); }

class OptionsMenuTest : public menus_test::FrontEndTest {
 protected:
  // The editing flag is global and some tests turn it on, so it goes back to false here, or a
  // later test would get the editor's items.
  void TearDown() override {
    ScenarioEditing() = false;
    FrontEndTest::TearDown();
  }
  // Runs the menu in `mode` on these codes (1000 + item for a click).
  int Run(int mode, std::initializer_list<int> codes) {
    // Each run gets a fresh menu, so what one run leaves to the next is what it stored in the
    // settings. The loop does not stop once the menu is finished, so the code that ends it belongs
    // last.
    OptionsMenu menu(mode);
    menu.Setup();
    for (int code : codes) {
      menu.HandleCode(code);
    }
    // 1 after Done or Enter, 0 after Cancel or Escape.
    return menu.result();
  }
  static int Click(int item) { return kMenuItemReleaseCode + item; }
};

TEST(ResourceLevelsTest, EachLevelSetsItsDistributionAndOtherLevelsLeaveTheirKeysAlone) {
  game_test::IntegerSettingsKept kept;
  // A row is a level and a column is the key at the same position in rawKeys or goldKeys.
  const int rawTable[3][6] = {{0, 3, 4, 9, 28, 6}, {0, 5, 6, 12, 23, 5}, {1, 5, 9, 16, 19, 4}};
  const int goldTable[3][6] = {{0, 0, 1, 3, 39, 6}, {0, 0, 2, 5, 32, 5}, {0, 1, 3, 7, 26, 4}};
  const SettingKey rawKeys[6] = {SettingKey::raw_normal_low,
                                 SettingKey::raw_normal_high,
                                 SettingKey::raw_concentrate_low,
                                 SettingKey::raw_concentrate_high,
                                 SettingKey::raw_concentrate_seperation,
                                 SettingKey::raw_concentrate_diffusion};
  const SettingKey goldKeys[6] = {SettingKey::gold_normal_low,
                                  SettingKey::gold_normal_high,
                                  SettingKey::gold_concentrate_low,
                                  SettingKey::gold_concentrate_high,
                                  SettingKey::gold_concentrate_seperation,
                                  SettingKey::gold_concentrate_diffusion};
  // These three are indexed by r, the position in the list of raw levels, and hold the values for
  // gold level 0. The fourth entry belongs to raw level 7, which has no row in rawTable.
  const int minimum[4] = {4, 6, 7, 1};
  const int maximum[4] = {16, 17, 18, 15};
  const int mixed[4] = {49, 44, 40, -77};
  int r = 0;
  for (int raw : {0, 1, 2, 7}) {
    for (int gold : {0, 1, 2}) {
      SCOPED_TRACE("raw " + std::to_string(raw) + " gold " + std::to_string(gold));
      // -77 marks a key as untouched. With raw level 7 the six raw keys and the mixed separation
      // must still hold it afterwards, while the gold keys and the two totals are written all the
      // same.
      for (SettingKey key : rawKeys) {
        Set(key, -77);
      }
      Set(SettingKey::mixed_resource_seperation, -77);
      Set(SettingKey::alien_unit_value, 5);
      Set(SettingKey::raw_resource, raw);
      Set(SettingKey::gold_resource, gold);
      ApplyResourceLevels();
      for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(Get(rawKeys[i]), raw <= 2 ? rawTable[raw][i] : -77) << i;
        EXPECT_EQ(Get(goldKeys[i]), goldTable[gold][i]) << i;
      }
      EXPECT_EQ(Get(SettingKey::mixed_resource_seperation), mixed[r]);
      // Gold raises the minimum at level 2 alone, but the maximum by the level itself: raw 1 with
      // gold 2 gives 6 + 1 = 7 and 17 + 2 = 19.
      EXPECT_EQ(Get(SettingKey::min_resources), minimum[r] + (gold == 2 ? 1 : 0));
      EXPECT_EQ(Get(SettingKey::max_resources), maximum[r] + gold);
      EXPECT_EQ(Get(SettingKey::alien_unit_value), 0);
    }
    ++r;
  }
  // The highest pair once more in plain numbers, 7 + 1 and 18 + 2; the Done test expects the same
  // two.
  Set(SettingKey::raw_resource, 2);
  Set(SettingKey::gold_resource, 2);
  ApplyResourceLevels();
  EXPECT_EQ(Get(SettingKey::min_resources), 8);
  EXPECT_EQ(Get(SettingKey::max_resources), 20);
}

TEST(OptionsFramingTest, TheFramedChoiceFollowsTheGroupsRuleAndOutsideValuesFrameNothing) {
  // `framed` counts from 0 within the item's group, and -1 means no choice is framed. Some groups
  // take a range, so a timer of 7 still frames the first choice; others need an exact value, so
  // item 26's group frames choice 2 for 150 and nothing for 100.
  struct Case {
    int item;  // an item of the group
    int value;
    int framed;
  };
  const Case cases[] = {
      {6, 180, 2},     {6, 7, 0},   {6, 360, 4},    {6, 5000, 4}, {6, -1, -1},
      {11, 45, 2},     {11, 14, 0}, {16, 10000, 4}, {16, 45, 2},  {16, 0, 0},
      {16, 10001, -1}, {0, 5, 5},   {0, 6, -1},     {0, -1, -1},  {26, 150, 2},
      {26, 100, -1},   {40, 4, 4},  {40, 5, -1},    {51, 3, -1},
  };
  for (const Case& c : cases) {
    // Any item of a group finds it, so the cases need not name the first one.
    const OptionGroup* group = OptionGroupOfItem(c.item);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(FramedChoice(*group, c.value), c.framed) << "item " << c.item << " value " << c.value;
  }
  EXPECT_EQ(OptionGroupOfItem(kOptionsCancelItem), nullptr);
}

TEST_F(OptionsMenuTest, CancelPutsBackAllButTheFlagSettings) {
  Set(SettingKey::opponent, 1);
  Set(SettingKey::timer, 180);
  Set(SettingKey::endturn, 45);
  Set(SettingKey::play_mode, 1);
  Set(SettingKey::flag_type, 0);
  Set(SettingKey::victory_type, 1);
  Set(SettingKey::alien_life, 0);
  // Every setting prepared above gets a different choice before Cancel, so a value that is back at
  // its start was really restored.
  EXPECT_EQ(Run(kOptionsAll, {Click(4), Click(9), Click(15), Click(23), Click(46), Click(42),
                              Click(39), Click(kOptionsCancelItem)}),
            0);
  EXPECT_EQ(Get(SettingKey::opponent), 1);
  EXPECT_EQ(Get(SettingKey::timer), 180);
  EXPECT_EQ(Get(SettingKey::endturn), 45);
  EXPECT_EQ(Get(SettingKey::play_mode), 1);
  EXPECT_EQ(Get(SettingKey::victory_type), 1);
  EXPECT_EQ(Get(SettingKey::alien_life), 0);
  EXPECT_EQ(Get(SettingKey::flag_type), 1) << "the flag settings keep what was chosen";

  Set(SettingKey::victory_type, 0);
  // The same click on item 42 is undone in the previous run but survives here, where the mode is
  // the network host's.
  EXPECT_EQ(Run(kOptionsHost, {Click(42), 27 /* Escape */}), 0);
  EXPECT_EQ(Get(SettingKey::victory_type), 2) << "a network host's Cancel keeps the victory type";
}

TEST_F(OptionsMenuTest, DoneAppliesTheResourceLevelsAndTheVictoryTypeOutsideTheGuestMode) {
  Set(SettingKey::victory_type, 0);
  core::CurrentVictoryType = 0;
  // Items 33 and 36 stand for level 2 of raw and gold, hence 8 and 20 below. Item 41 is victory
  // type 1, and 13 (Enter) acts as Done.
  EXPECT_EQ(Run(kOptionsAll, {Click(33), Click(36), Click(41), 13}), 1);
  EXPECT_EQ(Get(SettingKey::min_resources), 8);
  EXPECT_EQ(Get(SettingKey::max_resources), 20);
  EXPECT_EQ(core::CurrentVictoryType, 1);
  // The setting now differs from the type in force, so a guest's Done that copied it would show as
  // 2 instead of the 1 left by the first run.
  Set(SettingKey::victory_type, 2);
  EXPECT_EQ(Run(kOptionsGuest, {Click(kOptionsDoneItem)}), 1);
  EXPECT_EQ(core::CurrentVictoryType, 1);
}

TEST_F(OptionsMenuTest, EachModeCreatesItsItems) {
  // Both lists are samples of item numbers, not the full contents of a mode.
  struct Case {
    int mode;
    bool editing;
    int fileType;
    std::vector<int> created;
    std::vector<int> missing;
  };
  const Case cases[] = {
      {kOptionsAll, false, 0, {0, 5, 6, 20, 21, 22, 23, 26, 40, 42, 53, 54, 55}, {43, 44}},
      {kOptionsAll, true, 0, {43, 44, 31}, {26, 30}},
      {kOptionsMission, false, 0, {0, 5, 21, 24, 25}, {26, 37, 40, 53}},
      {kOptionsHost, false, 0, {21, 26, 40, 53}, {0, 5}},
      {kOptionsGuest, false, 0, {6, 20, 24, 54, 55}, {0, 21, 23, 26, 37, 53}},
      {kOptionsAll, false, 3, {21}, {22, 23}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + (c.editing ? " editing" : "") + " file type " +
                 std::to_string(c.fileType));
    // The flag and the file type go in before the menu is built, as its choice of items depends on
    // them.
    ScenarioEditing() = c.editing;
    Set(SettingKey::game_file_type, c.fileType);
    OptionsMenu menu(c.mode);
    menu.Setup();
    for (int item : c.created) {
      EXPECT_NE(menu.button(item), nullptr) << "item " << item;
    }
    for (int item : c.missing) {
      EXPECT_EQ(menu.button(item), nullptr) << "item " << item;
    }
  }
  // This reads what the last row, file type 3, left behind, so that row has to stay last.
  EXPECT_EQ(Get(SettingKey::play_mode), 0) << "a hot-seat game is turn based";
}

TEST_F(OptionsMenuTest, ThePlayModeChosenStaysAndEnablesItsTimers) {
  // Items 21 to 23 stand for play modes 0 to 2. In mode 1 the turn limits are enabled and item 16
  // is not; choosing mode 2 swaps them.
  Set(SettingKey::play_mode, 1);
  OptionsMenu menu(kOptionsAll);
  menu.Setup();
  EXPECT_TRUE(menu.button(6)->enabled());
  EXPECT_FALSE(menu.button(16)->enabled());
  menu.HandleCode(Click(23));
  EXPECT_FALSE(menu.button(6)->enabled());
  EXPECT_TRUE(menu.button(16)->enabled());
  menu.HandleCode(Click(7));  // a turn limit, not offered in real time
  EXPECT_EQ(Get(SettingKey::timer), core::DefaultSettingInt(SettingKey::timer));
  menu.HandleCode(13);
  EXPECT_EQ(Get(SettingKey::play_mode), 2);

  // The second run opens with mode 2 stored by the first, and still lets item 21 bring back mode
  // 0.
  EXPECT_EQ(Run(kOptionsAll, {Click(21), 13}), 1);
  EXPECT_EQ(Get(SettingKey::play_mode), 0) << "turn-based play stays reachable";
}

TEST_F(OptionsMenuTest, AVictoryTypeNotShownIsSetBackToTheFirst) {
  Set(SettingKey::victory_type, 3);
  // Setup by itself corrects the setting; no input is needed. Victory type n is item 40 + n, so
  // types 3 and 4 need items 43 and 44, which exist while a scenario is edited.
  OptionsMenu(kOptionsMission).Setup();
  EXPECT_EQ(Get(SettingKey::victory_type), 3) << "a mission shows no victory section";
  OptionsMenu(kOptionsAll).Setup();
  EXPECT_EQ(Get(SettingKey::victory_type), 0);
  Set(SettingKey::victory_type, 4);
  ScenarioEditing() = true;
  OptionsMenu(kOptionsAll).Setup();
  EXPECT_EQ(Get(SettingKey::victory_type), 4);
}

TEST_F(OptionsMenuTest, AHeldPressClicksOnce) {
  OptionsMenu menu(kOptionsAll);
  menu.Setup();
  menu.HandleCode(kMenuPressCode + 3);
  menu.HandleCode(kMenuPressCode + 3);
  menu.HandleCode(Click(3));
  menu.HandleCode(kMenuPressCode + kOptionsDoneItem);
  // Two presses and a release of item 3 give a single 3189; the press on Done adds 3164.
  EXPECT_EQ(sounds, (std::vector<int>{3189, 3164}));
  EXPECT_EQ(Get(SettingKey::opponent), 3);
}

TEST_F(OptionsMenuTest, ANetworkSetUpIsPolledBeforeEachInputAndALocalMenuNever) {
  // A step of -1 carries no key. With a network set-up it is polled for too, so three steps make
  // three polls.
  Script({{-1}, {Click(24)}, {13}});
  EXPECT_EQ(RunOptionsMenu(kOptionsAll), 1);
  EXPECT_TRUE(netFront.log.empty());
  EXPECT_EQ(Get(SettingKey::line_of_sight), 0);
  netFront.networkSetup = true;
  Script({{-1}, {Click(25)}, {13}});
  EXPECT_EQ(RunOptionsMenu(kOptionsHost), 1);
  EXPECT_EQ(netFront.log, testing_support::CallLog(3, "PollRemoteSetupChanged()"));
  EXPECT_EQ(Get(SettingKey::line_of_sight), 1);
}

TEST_F(OptionsMenuTest, APictureOfTheMenuWithTheChosenValuesFramed) {
  Set(SettingKey::play_mode, 1);
  Set(SettingKey::timer, 180);
  Set(SettingKey::opponent, 2);
  OptionsMenu menu(kOptionsAll);
  menu.Setup();
  const char* lookDir = std::getenv("QOR2_LOOK_DIR");
  const std::filesystem::path picture =
      std::filesystem::path(lookDir != nullptr ? lookDir : folder()) / "options_menu.ppm";
  ASSERT_TRUE(backend().WritePpm(picture.string()));
  // Choices are 13 pixels apart: choice 2 of the timer is at 83 + 26 = 109, and the next one, at
  // 122, must not be framed.
  EXPECT_EQ(ScreenPixel(240, 83 + 2 * 13), MenuHighlightColour()) << "timer 180 frames 120";
  EXPECT_NE(ScreenPixel(240, 83 + 3 * 13), MenuHighlightColour());
  EXPECT_EQ(ScreenPixel(21, 70 + 2 * 13), MenuHighlightColour()) << "Average";
}

}  // namespace
}  // namespace menus
