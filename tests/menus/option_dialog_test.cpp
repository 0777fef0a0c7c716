// The setup and preferences dialogs with a recording fake of the sound manager and the message
// box: slider arithmetic and dragging, arrows, the sound switches and what Cancel puts back, the
// memory warning, number, hexadecimal and name fields, and the settings file Done writes.
#include "menus/option_dialog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/settings.h"
#include "menus/victory_text.h"
#include "os/process.h"
#include "tests/menus/front_end_fixture.h"
#include "world/game_timer.h"

namespace menus {
namespace {

using core::SettingKey;
using testing_support::InputStep;

// Stands in for the sound manager and the message box. Each sound call becomes a line of text in
// one list, so a test can compare the values and the order of the calls together.
class RecordingDialogServices : public OptionDialogServices {
 public:
  void SetVolume(int kind, int percent) override {
    calls.push_back("volume " + std::to_string(kind) + " " + std::to_string(percent));
  }
  void SetMusicDisabled(bool off) override {
    // The flag means disabled, so true is recorded as "off".
    calls.push_back(std::string("music ") + (off ? "off" : "on"));
  }
  void SetEffectsDisabled(bool off) override {
    calls.push_back(std::string("fx ") + (off ? "off" : "on"));
  }
  void SetVoiceDisabled(bool off) override {
    calls.push_back(std::string("voice ") + (off ? "off" : "on"));
  }
  void ShowMessage(const char* text) override { messages.push_back(text); }
  std::vector<std::string> calls;
  std::vector<std::string> messages;
};

uint64_t twelveMegabytes() { return 12ull * 1048576; }
// The two queries lie on either side of the limit: memory equal to the constant still warns, one
// byte more does not.
uint64_t justEnough() { return kEnhancedGraphicsMemory + 1; }
uint64_t justTooLittle() { return kEnhancedGraphicsMemory; }

class OptionDialogTest : public menus_test::FrontEndTest {
 protected:
  // Ample memory is the default, so that the warning appears only in the test that lowers it.
  void SetUp() override {
    FrontEndTest::SetUp();
    world::InstallServices<OptionDialogServices>(&outside);
    os::SetPhysicalMemoryQuery(justEnough);
  }
  // The recorder is a member of the fixture, so it is taken out of the services before it is
  // destroyed; the null query withdraws the fake memory size.
  void TearDown() override {
    os::SetPhysicalMemoryQuery(nullptr);
    world::InstallServices<OptionDialogServices>(nullptr);
    FrontEndTest::TearDown();
  }
  int Get(SettingKey key) { return settings().GetSettingInt(key); }
  // Read in binary, so that line ends stay as written and two readings can be compared byte for
  // byte. A file that cannot be opened gives an empty string.
  std::string SettingsFile() const {
    std::ifstream file(folder() / "qor2.ini", std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
  }
  // The value written on the key's line of the settings file.
  std::string FileValue(const std::string& key) const {
    const std::string text = SettingsFile();
    // The line break in front ties the key to the start of a line, so the end of a longer name
    // does not match. A key on the very first line would not be found.
    const size_t at = text.find("\n" + key);
    if (at == std::string::npos) {
      return "(missing)";
    }
    const size_t equals = text.find('=', at);
    // Either kind of line end stops the value, so a carriage return never becomes part of it.
    const size_t end = text.find_first_of("\r\n", equals);
    std::string value = text.substr(equals + 1, end - equals - 1);
    // Only leading spaces go. Trailing ones must stay, because the player name cut at 30
    // characters ends in a space.
    value.erase(0, value.find_first_not_of(' '));
    return value;
  }

  RecordingDialogServices outside;
};

// A track from x 102 to 244 for the values 0 to 100; the arithmetic tests start from it and change
// one thing at a time.
constexpr OptionItem kMusicSlider{
    kOptionSlider, 102, 109, 244, 124, -1, "Music Volume", 5, SettingKey::music_level, 0, 100};

TEST(SliderTest, KnobDragAndArrowArithmetic) {
  // With a knob 10 wide, its left edge moves from 107 to 229, which keeps it 5 pixels clear of
  // both ends of the track. The values 0 to 100 share these 122 pixels, so 50 lies 61 pixels
  // along, at 168.
  EXPECT_EQ(SliderKnobX(kMusicSlider, 0, 10), 107);
  EXPECT_EQ(SliderKnobX(kMusicSlider, 100, 10), 229);
  EXPECT_EQ(SliderKnobX(kMusicSlider, 50, 10), 168);
  // The pointer stands for the middle of the knob, 5 pixels right of its left edge: 112 gives 0
  // and 234 gives 100. At 173 it is 61 of 122 pixels along, which gives 50.
  EXPECT_EQ(SliderValueAt(kMusicSlider, 112), 0);
  EXPECT_EQ(SliderValueAt(kMusicSlider, 0), 0) << "held at the left end";
  EXPECT_EQ(SliderValueAt(kMusicSlider, 234), 100);
  EXPECT_EQ(SliderValueAt(kMusicSlider, 900), 100) << "held at the right end";
  EXPECT_EQ(SliderValueAt(kMusicSlider, 173), 50);
  EXPECT_EQ(SliderStep(kMusicSlider, 10), 7);
  OptionItem narrow = kMusicSlider;
  narrow.maximum = 5;
  // On so small a range the step would round down to 0 and the arrows would do nothing, so it is
  // held at 1.
  EXPECT_EQ(SliderStep(narrow, 10), 1) << "at least 1";
  narrow.right = narrow.left + 8;
  EXPECT_EQ(SliderStep(narrow, 10), 1) << "a track narrower than the knob";
  OptionItem speed = kMusicSlider;
  speed.minimum = 4;
  speed.maximum = 64;
  // The range need not begin at 0: the minimum, 4, belongs to the same knob position, 107, as 0
  // does on the music slider.
  EXPECT_EQ(SliderValueAt(speed, 0), 4);
  EXPECT_EQ(SliderKnobX(speed, 4, 10), 107);
}

TEST(OptionNumberTest, NumbersAreHeldToTheRangeAsTheyAreRead) {
  EXPECT_EQ(ParseOptionNumber("40000", 0, 32767), 32767);
  // More digits than a 64-bit number can hold must end at the maximum, not wrap round to some
  // smaller value.
  EXPECT_EQ(ParseOptionNumber("99999999999999999999999", 0, 32767), 32767);
  EXPECT_EQ(ParseOptionNumber("120", 0, 32767), 120);
  // An empty field counts as below the range and gives the minimum, just as 2 does.
  EXPECT_EQ(ParseOptionNumber("", 4, 64), 4);
  EXPECT_EQ(ParseOptionNumber("2", 4, 64), 4);
}

TEST(OptionTextTest, TheMemoryWarningTellsWholeMegabytes) {
  EXPECT_EQ(EnhancedGraphicsWarning(twelveMegabytes()),
            "Warning: You have only 12MB XMS.  Enabling enhanced graphics will likely result in "
            "the game crashing.");
  // One byte short of 13 megabytes still reads as 12: the size is cut, not rounded.
  EXPECT_NE(EnhancedGraphicsWarning(twelveMegabytes() + 1048575).find("only 12MB"),
            std::string::npos);
}

TEST_F(OptionDialogTest, DraggingTheMusicSliderSetsTheVolumeAtOnceAndCancelPutsItBack) {
  settings().SetSettingInt(SettingKey::music_level, 60);
  OptionDialog dialog(SetupItems(), 3347, -1);
  dialog.SetupOptionDialog();
  ASSERT_NE(dialog.window(), nullptr);
  // The script gives the mouse in screen coordinates, so the window's position is added; row 116
  // of the dialog crosses the music slider.
  const int x = dialog.window()->x();
  const int y = dialog.window()->y() + 116;
  // The button goes down at 170 and the mouse is dragged to 130 and then to 5, beyond the left end
  // of the track at 102, which holds the value at 0. The empty steps after the release must leave
  // it there.
  Script({{-1, x + 170, y, 0},
          {-1, x + 170, y, 1},
          {-1, x + 130, y, 1},
          {-1, x + 5, y, 1},
          {-1, x + 5, y, 0},
          {-1},
          {-1},
          {-1}});
  // One pass for each of the eight steps. The loop is run by hand, so that the dialog is still
  // open when its value is checked and Escape is sent.
  for (int pass = 0; pass < 8; ++pass) {
    const int code = platform::GetInput();
    dialog.OptionDialogKey(code);
  }
  EXPECT_EQ(dialog.value(1), 0);
  EXPECT_EQ(Get(SettingKey::music_level), 0) << "written at once";
  ASSERT_FALSE(outside.calls.empty());
  EXPECT_EQ(outside.calls.back(), "volume 4 0");
  // Escape acts as Cancel, which has to undo both the setting and the volume already heard.
  dialog.OptionDialogKey(27);
  EXPECT_TRUE(dialog.closed());
  EXPECT_EQ(Get(SettingKey::music_level), 60);
  EXPECT_EQ(outside.calls.back(), "volume 4 60");
}

TEST_F(OptionDialogTest, ArrowsStepTheirSliderWithinItsRange) {
  settings().SetSettingInt(SettingKey::fx_sound_level, 97);
  OptionDialog dialog(SetupItems(), 3347, -1);
  dialog.SetupOptionDialog();
  // The step is 7, so 97 would become 104 and is held at 100. The two steps down start from there:
  // 93, then 86.
  dialog.OptionDialogKey(kOptionItemCode + 12);  // FX up
  EXPECT_EQ(dialog.value(2), 100);
  dialog.OptionDialogKey(kOptionItemCode + 13);
  dialog.OptionDialogKey(kOptionItemCode + 13);
  EXPECT_EQ(dialog.value(2), 86);
  EXPECT_EQ(outside.calls.back(), "volume 2 86");
}

TEST_F(OptionDialogTest, CancelUndoesTheSoundSwitchesButNotEnhancedGraphicsAndSavesNothing) {
  settings().SetSettingInt(SettingKey::disable_fx, 0);
  settings().SetSettingInt(SettingKey::enhanced_graphics, 0);
  // Saved first, so that there is a file to compare with after Cancel.
  settings().Save();
  const std::string before = SettingsFile();
  OptionDialog dialog(SetupItems(), 3347, -1);
  dialog.SetupOptionDialog();
  // The dialog takes the new value from the button's state when the button's code arrives, so the
  // toggle has to be set before the code is sent.
  dialog.button(5)->SetToggle(true);
  dialog.OptionDialogKey(kOptionItemCode + 5);
  EXPECT_EQ(Get(SettingKey::disable_fx), 1);
  dialog.button(7)->SetToggle(true);
  dialog.OptionDialogKey(kOptionItemCode + 7);
  EXPECT_TRUE(outside.messages.empty()) << "enough memory: no warning";
  dialog.OptionDialogKey(kOptionCancelCode);
  // The first call comes from the switch itself, the second from Cancel putting it back.
  EXPECT_EQ(outside.calls, (std::vector<std::string>{"fx off", "fx on"}));
  EXPECT_EQ(Get(SettingKey::disable_fx), 0);
  EXPECT_EQ(Get(SettingKey::enhanced_graphics), 1) << "written at once, and kept";
  // The second toggle's click is not heard: the effects were off by then.
  EXPECT_EQ(sounds, (std::vector<int>{3155}));
  EXPECT_EQ(SettingsFile(), before) << "Cancel saves nothing";
}

TEST_F(OptionDialogTest, TurningEnhancedGraphicsOnWithLittleMemoryWarns) {
  // Replaces the ample memory of the set-up before the switch is turned on, which is when the
  // warning is decided.
  os::SetPhysicalMemoryQuery(justTooLittle);
  OptionDialog dialog(SetupItems(), 3347, -1);
  dialog.SetupOptionDialog();
  dialog.button(7)->SetToggle(true);
  dialog.OptionDialogKey(kOptionItemCode + 7);
  ASSERT_EQ(outside.messages.size(), 1u);
  EXPECT_NE(outside.messages[0].find("only 12MB XMS"), std::string::npos);
  dialog.button(7)->SetToggle(false);
  dialog.OptionDialogKey(kOptionItemCode + 7);
  EXPECT_EQ(outside.messages.size(), 1u) << "turning it off says nothing";
}

TEST_F(OptionDialogTest, DoneWritesEveryItemAndSavesTheFile) {
  settings().SetSettingInt(SettingKey::music_level, 50);
  settings().SetSettingInt(SettingKey::auto_save, 0);
  settings().SetSettingString(SettingKey::player_name, "Ada");
  OptionDialog dialog(SetupItems(), 3347, -1);
  dialog.SetupOptionDialog();
  dialog.OptionDialogKey(kOptionItemCode + 10);  // music up: 57
  dialog.button(8)->SetToggle(true);             // auto-save, read on Done
  dialog.OptionDialogKey(kOptionItemCode + 9);   // the name field
  ASSERT_NE(dialog.field(), nullptr);
  // All 35 characters are sent, but the field takes 30 and ignores the word "Field". The text also
  // replaces the old name, as nothing of "Ada" is left in front.
  for (char c : std::string("Grace Hopper of the Long Name Field")) {
    dialog.OptionDialogKey(c);
  }
  // Done arrives while the name field is still open, without Enter, so it has to take over the
  // field's text before it saves.
  dialog.OptionDialogKey(kOptionDoneCode);
  EXPECT_TRUE(dialog.closed());
  EXPECT_EQ(FileValue("music_level"), "57");
  EXPECT_EQ(FileValue("auto_save"), "1");
  EXPECT_EQ(FileValue("player_name"), "Grace Hopper of the Long Name ") << "30 characters";
}

TEST_F(OptionDialogTest, ThePreferencesNumberFieldsAreHeldToTheirRange) {
  settings().SetSettingString(SettingKey::red_team_name, "Reds");
  // The last argument is the team whose name the dialog edits: 0 is red, and 2, used further down,
  // is blue. The setup dialog is given -1.
  OptionDialog dialog(PreferencesItems(), 3348, 0);
  dialog.SetupOptionDialog();
  EXPECT_EQ(dialog.text(16), "Reds") << "the team's name";
  dialog.OptionDialogKey(kOptionItemCode + 17);
  for (char c : std::string("40000")) {
    dialog.OptionDialogKey(c);
  }
  // Enter stores the field at once, with the dialog still open: 40000 is held to 32767.
  dialog.OptionDialogKey(13);
  EXPECT_EQ(Get(SettingKey::timer), 32767);
}

TEST_F(OptionDialogTest, AHexadecimalFieldIsStoredAsTextAndAsItsValue) {
  // A dialog of its own, with a section entry first, so the hexadecimal field is item 1.
  const OptionItem items[] = {
      {kOptionSection, 0, 0, 0, 0, -1, nullptr, 0, SettingKey::SETUP, 0, 0},
      {kOptionHex, 88, 376, 262, 388, -1, "Mask:", 5, SettingKey::timer, 0, 32767},
  };
  OptionDialog dialog(items, 3347, -1);
  dialog.SetupOptionDialog();
  dialog.OptionDialogKey(kOptionItemCode + 1);
  dialog.OptionDialogKey('1');
  dialog.OptionDialogKey('f');
  // The digits are typed without a prefix. The setting is stored as the text "0x1f", and reading
  // it as a number gives 1 * 16 + 15 = 31.
  dialog.OptionDialogKey(kOptionDoneCode);
  EXPECT_EQ(Get(SettingKey::timer), 31);
  char text[16] = {};
  settings().GetSettingString(SettingKey::timer, text, sizeof text);
  EXPECT_STREQ(text, "0x1f");
}

TEST_F(OptionDialogTest, VictoryConditionsInWords) {
  struct Case {
    int teams, type, count, time;
    uint8_t playMode;
    const char* text;
  };
  // Count and time are choices, not amounts. Count 1 means 5 flags for five teams but 2 flags for
  // two. Time 0 is a holding time, given as 2 minutes or 10 turns by the play mode; 1 is capture,
  // 2 is moving the flags to base. A time or type outside the known ones gives an empty text.
  const Case cases[] = {
      {5, 2, 0, 1, 0, "Capture 3 flags"},
      {5, 2, 1, 1, 0, "Capture 5 flags"},
      {4, 2, 0, 0, 2, "Hold 3 flags for 2 minutes"},
      {4, 2, 0, 0, 1, "Hold 3 flags for 10 turns"},
      {2, 2, 1, 2, 0, "Move 2 flags to your base"},
      {2, 2, 1, 3, 0, ""},
      {3, 0, 0, 0, 0, "Destroy All Enemy Mining Stations"},
      {3, 1, 0, 0, 0, "Destroy All Enemy Units"},
      {3, 3, 0, 0, 0, "Kill All Animals"},
      {3, 4, 0, 0, 0, "Custom Victory Conditions"},
      {3, 5, 0, 0, 0, ""},
      {3, -1, 0, 0, 0, ""},
  };
  for (const Case& c : cases) {
    settings().SetSettingInt(SettingKey::flag_count, c.count);
    settings().SetSettingInt(SettingKey::flag_time, c.time);
    // The wording follows the play mode of the running game, not the play_mode setting.
    world::GameFlow().PlayMode = c.playMode;
    EXPECT_EQ(FormatVictoryCondition(c.teams, c.type), c.text) << c.teams << " " << c.type;
  }
}

TEST_F(OptionDialogTest, InformationTexts) {
  settings().SetSettingInt(SettingKey::play_mode, 1);
  EXPECT_EQ(FormatOptionInfo("Play Mode: %s", SettingKey::play_mode),
            "Play Mode: Simultaneous Moves");
  // A value with no word of its own fills its %s with nothing, and the text around it stays.
  settings().SetSettingInt(SettingKey::opponent, 9);
  EXPECT_EQ(FormatOptionInfo("Computer Player(s): %s", SettingKey::opponent),
            "Computer Player(s): ");
  // The global and the setting are given the same type, so the text cannot depend on which of the
  // two is read.
  core::CurrentVictoryType = 2;
  settings().SetSettingInt(SettingKey::victory_type, 2);
  settings().SetSettingInt(SettingKey::flag_count, 1);
  settings().SetSettingInt(SettingKey::flag_type, 0);
  settings().SetSettingInt(SettingKey::flag_start, 1);
  settings().SetSettingInt(SettingKey::flag_time, 2);
  // The one key fills all five places, the last four from the flag settings. The double spaces
  // around "mobile flags" are part of the expected text.
  EXPECT_EQ(FormatOptionInfo("Game ends when %s %s %s %s %s", SettingKey::victory_type),
            "Game ends when Capture The Flag all  mobile flags  placed at random are captured "
            "and return to Base.");
}

TEST_F(OptionDialogTest, ATeamsNewNameIsSentToThePlayersOfANetworkGameOnly) {
  // The same steps run without and with a network game. The log and the name are emptied each
  // time, so the second round cannot pass on what the first one left.
  for (const bool network : {false, true}) {
    netFront.networkGame = network;
    netFront.log.clear();
    settings().SetSettingString(SettingKey::blue_team_name, "");
    OptionDialog dialog(PreferencesItems(), 3348, 2);
    dialog.SetupOptionDialog();
    dialog.OptionDialogKey(kOptionItemCode + 16);  // the name field
    for (char c : std::string("Blues")) {
      dialog.OptionDialogKey(c);
    }
    dialog.OptionDialogKey(kOptionDoneCode);
    char name[kOptionNameChars + 1] = {};
    settings().GetSettingString(SettingKey::blue_team_name, name, sizeof name);
    EXPECT_STREQ(name, "Blues");
    EXPECT_EQ(netFront.log, network ? testing_support::CallLog{"SendTeamStatusPacket(2)"}
                                    : testing_support::CallLog{});
  }
}

TEST_F(OptionDialogTest, APreferencesDialogOfANetworkGameClosesAsCancelWhenTheTurnTimeIsUp) {
  settings().SetSettingInt(SettingKey::music_level, 60);
  world::GameTimer& turnClock = world::TheGameTimer();
  // The turn clock is shared by the whole program, so its seconds are kept here and put back at
  // the end.
  const int16_t seconds = turnClock.seconds();
  turnClock.SetSeconds(0);
  netFront.networkGame = true;
  OptionDialog dialog(PreferencesItems(), 3348, 0);
  dialog.SetupOptionDialog();
  // A change made before the time runs out, 60 to 67, gives the closing something to undo and so
  // tells Cancel from Done.
  dialog.OptionDialogKey(kOptionItemCode + 22);  // music up: 67, and heard at once
  ASSERT_EQ(Get(SettingKey::music_level), 67);
  // The script holds nothing that would close the dialog; it has to close by itself before these
  // two steps run out.
  Script({{-1}, {-1}});
  dialog.RunOptionDialog();
  EXPECT_TRUE(dialog.closed());
  EXPECT_EQ(testing_support::InputScriptOverruns(), 0);
  EXPECT_EQ(Get(SettingKey::music_level), 60) << "closed as Cancel";
  EXPECT_EQ(outside.calls.back(), "volume 4 60");
  // Outside a network game the used-up time does not close it.
  netFront.networkGame = false;
  OptionDialog local(PreferencesItems(), 3348, 0);
  local.SetupOptionDialog();
  // Here only Done can end the dialog. That the script is used up shows that it stayed open
  // through the two empty steps before it.
  Script({{-1}, {-1}, {kOptionDoneCode}});
  local.RunOptionDialog();
  EXPECT_TRUE(local.closed());
  EXPECT_TRUE(testing_support::InputScriptDone());
  turnClock.SetSeconds(seconds);
}

TEST_F(OptionDialogTest, PicturesOfTheSetupAndPreferencesDialogs) {
  const char* lookDir = std::getenv("QOR2_LOOK_DIR");
  const std::filesystem::path dir(lookDir != nullptr ? lookDir : folder());
  settings().SetSettingInt(SettingKey::music_level, 0);
  {
    // The inner block destroys the setup dialog before the preferences dialog is opened for its
    // own picture.
    OptionDialog dialog(SetupItems(), 3347, -1);
    dialog.SetupOptionDialog();
    ASSERT_TRUE(backend().WritePpm((dir / "setup_dialog.ppm").string()));
    // The music knob sits at the track's left end, its yellow stripe 4 pixels in.
    const int x = dialog.window()->x() + SliderKnobX(SetupItems()[1], 0, dialog.knobWidth()) + 4;
    const int y = dialog.window()->y() + 116;
    // Two pixels of the same row are compared, so no colour has to be named here: the knob's
    // stripe must differ from the track 40 pixels further right.
    EXPECT_NE(ScreenPixel(x, y), ScreenPixel(x + 40, y)) << "a knob at the left end";
  }
  OptionDialog dialog(PreferencesItems(), 3348, 0);
  dialog.SetupOptionDialog();
  ASSERT_TRUE(backend().WritePpm((dir / "preferences_dialog.ppm").string()));
}

}  // namespace
}  // namespace menus
