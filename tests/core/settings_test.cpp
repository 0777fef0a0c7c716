// The settings store over "qor2.ini" in the current folder: the default file, loading and
// normalising an existing file, the cached values and the fatal ends.
#include "core/settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/fatal_exit.h"
#include "core/smart_file_reader.h"
#include "core/smart_file_writer.h"
#include "tests/core/temp_folder.h"

namespace core {
namespace {

using test_support::ReadFile;
using test_support::TempFolder;
using test_support::WriteFile;

// The default settings file as users and other tools have always seen it, one line a key.
constexpr std::string_view kDefaultFileLines = R"([DEBUG]
debug=0
all_visible=0
disable_fire=0
quick_build=0
exclude_range=3
proximity_range=14
log_file_debug=0
water_fx_on=0
raw_normal_low=0
raw_normal_high=5
raw_concentrate_low=6
raw_concentrate_high=12
raw_concentrate_seperation=23
raw_concentrate_diffusion=6
gold_normal_low=0
gold_normal_high=0
gold_concentrate_low=2
gold_concentrate_high=5
gold_concentrate_seperation=32
gold_concentrate_diffusion=5
mixed_resource_seperation=40
min_resources=9
max_resources=20
attack_factor=16
shots_factor=16
range_factor=8
shield_factor=16
armor_factor=32
hits_factor=32
speed_factor=16
scan_factor=8
cost_factor=8
steal_percent=30
disable_percent=50
max_percent=90
step_percent=10
repair_turns=10
alien_seperation=60
alien_unit_value=0
red_strategy=random
green_strategy=random
blue_strategy=random
gray_strategy=random
yellow_strategy=random
magenta_strategy=random

[SETUP]
install_level=0
player_name=Player 1
password=
player_clan=0
music_level=70
fx_sound_level=70
voice_level=70
disable_music=0
disable_fx=0
disable_voice=0
auto_save=1
game_file_number=1
game_file_type=0
demo_turns=0
enhanced_graphics=1
current_campaign_1_mission=0
current_campaign_mission=0
last_campaign_played=0
last_campaign_1_skipped=0
last_campaign_2_skipped=0
last_campaign_3_skipped=0
last_campaign_4_skipped=0

[OPTIONS]
world=0
timer=180
endturn=45
pause_max_time=10000
start_gold=150
play_mode=1
victory_type=0
flag_type=0
flag_start=0
flag_count=0
flag_time=0
opponent=1
raw_resource=1
gold_resource=1
alien_life=0
line_of_sight=1

[PREFERENCES]
remember_password=0
effects=1
click_scroll=0
quick_scroll=16
game_speed=11
follow_unit=0
auto_select=0
enemy_halt=1
pause_on_select=0

[MODEM]
modem_port=Port Not Selected
modem_baud=9600
modem_init=ATZ
modem_phone=
modem_phone_name1=
modem_phone_number1=
modem_phone_name2=
modem_phone_number2=
modem_phone_name3=
modem_phone_number3=
modem_phone_name4=
modem_phone_number4=
modem_phone_name5=
modem_phone_number5=
modem_phone_name6=
modem_phone_number6=
modem_phone_name7=
modem_phone_number7=
modem_phone_name8=
modem_phone_number8=
modem_phone_name9=
modem_phone_number9=
modem_phone_name10=
modem_phone_number10=

[TEAMS]
red_team_name=Player 1
green_team_name=Player 2
blue_team_name=Player 3
gray_team_name=Player 4
yellow_team_name=Player 5
magenta_team_name=Player 6
red_team_player=1
green_team_player=2
blue_team_player=0
gray_team_player=0
yellow_team_player=0
magenta_team_player=0
red_team_clan=0
green_team_clan=0
blue_team_clan=0
gray_team_clan=0
yellow_team_clan=0
magenta_team_clan=0

[DIGITAL]
Channels_Reversed=0)";

// The last line gets its line end here too, as the raw string stops without one: "a\nb" becomes
// "a\r\nb\r\n".
std::string Crlf(std::string_view lines) {
  std::string text;
  for (char c : lines) {
    text += c == '\n' ? std::string("\r\n") : std::string(1, c);
  }
  return text + "\r\n";
}

// 32-bit values as a saved game holds them, little-endian.
std::string LittleEndian(std::initializer_list<int32_t> numbers) {
  std::string bytes;
  for (int32_t number : numbers) {
    for (int shift = 0; shift < 32; shift += 8) {
      // The cast to unsigned keeps the shift free of sign extension, and >> binds tighter than &,
      // so one byte is cut out per step. 10000 is 0x2710 and gives the bytes 10 27 00 00.
      bytes += static_cast<char>(static_cast<uint32_t>(number) >> shift & 0xFF);
    }
  }
  return bytes;
}

// A string as a saved section holds it: 30 bytes, filled up with NULs. Callers pass at most 29
// characters so that one NUL remains; a field without any is built by hand where it is needed.
std::string Field(std::string_view text) {
  std::string field(text);
  field.resize(30, '\0');
  return field;
}

// Carries the index out of the fatal handler. Throwing also keeps the code after the fatal call
// from running, as ending the program would.
struct FatalExitCalled {
  int index;
};

// Each test runs in a folder of its own, where fatal ends throw instead of ending the program.
class SettingsTest : public ::testing::Test {
 protected:
  // The handler is global, so the old one is kept and put back in the destructor. Settings objects
  // are locals of the test bodies and are gone before the folder is.
  SettingsTest() : previous(SetFatalExitHandler([](int index) { throw FatalExitCalled{index}; })) {
    // This global is not part of a Settings object and would carry over from one test to the next,
    // so it is reset at both ends.
    CurrentVictoryType = 0;
  }
  ~SettingsTest() override {
    SetFatalExitHandler(previous);
    CurrentVictoryType = 0;
  }

  // Loads the settings of the current folder, writing the default file when there is none.
  static void LoadQuietly(Settings& settings) {
    ::testing::internal::CaptureStdout();
    // A fatal end would throw past the line that ends the capture. Tests that expect one therefore
    // capture the output themselves and catch the exception.
    settings.Load();
    ::testing::internal::GetCapturedStdout();
  }

  FatalExitHandler previous;
  TempFolder folder{true};
};

TEST_F(SettingsTest, DefaultFileIsWrittenByteForByteAndLoaded) {
  ::testing::internal::CaptureStdout();
  Settings settings;
  settings.Load();
  EXPECT_EQ(::testing::internal::GetCapturedStdout(),
            "\nQOR2.INI File not found..  Using Defaults...\n");

  const std::string expected = Crlf(kDefaultFileLines);
  // Guards the expected text itself against a slip in editing: 148 lines, with two bytes for each
  // line end, make 2710 bytes.
  ASSERT_EQ(expected.size(), 2710u);
  ASSERT_EQ(std::count(expected.begin(), expected.end(), '\n'), 148);
  EXPECT_EQ(ReadFile("qor2.ini"), expected);

  // Together with the strings below, this sample touches all seven sections, so a section that
  // failed to load would show.
  const std::pair<SettingKey, int32_t> defaults[] = {
      {SettingKey::timer, 180},          {SettingKey::pause_max_time, 10000},
      {SettingKey::start_gold, 150},     {SettingKey::modem_baud, 9600},
      {SettingKey::game_speed, 11},      {SettingKey::green_team_player, 2},
      {SettingKey::alien_seperation, 60}, {SettingKey::Channels_Reversed, 0},
  };
  for (const auto& [key, number] : defaults) {
    EXPECT_EQ(settings.GetSettingInt(key), number) << static_cast<int>(key);
  }
  const std::pair<SettingKey, const char*> strings[] = {
      {SettingKey::player_name, "Player 1"},
      {SettingKey::magenta_strategy, "random"},
      {SettingKey::modem_port, "Port Not Selected"},
  };
  char buffer[30];
  for (const auto& [key, text] : strings) {
    ASSERT_TRUE(settings.GetSettingString(key, buffer, sizeof buffer));
    EXPECT_STREQ(buffer, text);
  }
  // The key is there with an empty value: the answer is false, but the buffer is still emptied. A
  // key missing from the file leaves the buffer as it was.
  EXPECT_FALSE(settings.GetSettingString(SettingKey::password, buffer, sizeof buffer));
  EXPECT_STREQ(buffer, "") << "an empty value empties the buffer";

  EXPECT_TRUE(settings.Save());
  EXPECT_EQ(ReadFile("qor2.ini"), expected) << "rewriting the defaults changes no byte";
}

TEST_F(SettingsTest, ExistingFileIsReadNormalisedAndEditedInPlace) {
  // The input mixes awkward forms: a sign, leading zeros, trailing text, a hexadecimal number,
  // spaces around '=', a comment and a key in the wrong section. modem_phone_name10 comes before
  // modem_phone_name1, so a lookup that matched just the start of a key would take the wrong line.
  WriteFile("qor2.ini",
            "[DEBUG]\r\ndebug=+07 junk\r\ninstall_level=5\r\n"
            "[OPTIONS]\r\ntimer=0x20\r\n; keep me\r\nendturn = 0045\r\n"
            "[MODEM]\r\nmodem_phone_name10=Ten\r\nmodem_phone_name1=555-1234\r\n");
  ::testing::internal::CaptureStdout();
  Settings settings;
  settings.Load();
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");

  // "+07 junk" gives 7: the sign and zero are accepted and reading stops at the space. "0x20" is
  // hexadecimal, 32, but "0045" is decimal 45, not octal 37.
  EXPECT_EQ(settings.GetSettingInt(SettingKey::debug), 7);
  EXPECT_EQ(settings.GetSettingInt(SettingKey::timer), 32);
  EXPECT_EQ(settings.GetSettingInt(SettingKey::endturn), 45);
  EXPECT_EQ(settings.GetSettingInt(SettingKey::start_gold), 150) << "missing: the default";
  EXPECT_EQ(settings.GetSettingInt(SettingKey::install_level), 0) << "only looked for in SETUP";

  // Setting a number returns the one it replaces: 32 from the file here, and the default 150 for
  // start_gold below.
  EXPECT_EQ(settings.SetSettingInt(SettingKey::timer, 60), 32);
  EXPECT_EQ(settings.GetSettingInt(SettingKey::timer), 60);
  // The file has no start_gold line, so the new value lives in memory; the saved text below shows
  // that no line is added for it.
  EXPECT_EQ(settings.SetSettingInt(SettingKey::start_gold, 300), 150);
  EXPECT_EQ(settings.GetSettingInt(SettingKey::start_gold), 300);

  // The filled buffer shows that a missing key writes nothing to it. Setting such a string fails,
  // unlike setting a number, which is still remembered.
  char buffer[30] = "untouched";
  EXPECT_FALSE(settings.GetSettingString(SettingKey::modem_phone, buffer, sizeof buffer));
  EXPECT_STREQ(buffer, "untouched");
  EXPECT_FALSE(settings.SetSettingString(SettingKey::modem_phone, "999"));
  EXPECT_TRUE(settings.SetSettingString(SettingKey::modem_phone_name1, "555-9876"));
  ASSERT_TRUE(settings.GetSettingString(SettingKey::modem_phone_name1, buffer, sizeof buffer));
  EXPECT_STREQ(buffer, "555-9876");

  EXPECT_TRUE(settings.Save());
  // Lines keep their order, spacing and comment. timer was hexadecimal and stays so, 60 becoming
  // 0x3c. debug and endturn were not set by the test, yet they are saved in plain form, 7 and 45,
  // because loading normalises them.
  EXPECT_EQ(ReadFile("qor2.ini"),
            "[DEBUG]\r\ndebug=7\r\ninstall_level=5\r\n"
            "[OPTIONS]\r\ntimer=0x3c\r\n; keep me\r\nendturn = 45\r\n"
            "[MODEM]\r\nmodem_phone_name10=Ten\r\nmodem_phone_name1=555-9876\r\n");
}

TEST_F(SettingsTest, KeysOutsideTheTableAreIgnored) {
  Settings settings;
  LoadQuietly(settings);
  ASSERT_TRUE(settings.Save());
  // The table has 142 entries, seven sections and 135 keys, so 142 is the first index past it. The
  // negative values catch a check of the upper bound alone.
  for (int32_t index : {142, 1000, -1, INT32_MIN}) {
    auto key = static_cast<SettingKey>(index);
    EXPECT_EQ(settings.GetSettingInt(key), 0) << index;
    EXPECT_EQ(settings.SetSettingInt(key, 5), 0) << index;
    // Read a second time to show that the 5 was dropped and not kept somewhere outside the table.
    EXPECT_EQ(settings.GetSettingInt(key), 0) << index;
    char buffer[8] = "keep";
    EXPECT_FALSE(settings.GetSettingString(key, buffer, sizeof buffer));
    EXPECT_STREQ(buffer, "keep");
    EXPECT_FALSE(settings.SetSettingString(key, "x"));
  }
  EXPECT_TRUE(settings.Save());
  EXPECT_EQ(ReadFile("qor2.ini"), Crlf(kDefaultFileLines));
}

TEST_F(SettingsTest, ADefaultFileThatCannotBeMadeIsFatal) {
  std::filesystem::create_directory("qor2.ini.tmp");  // stands where the new file is written
  ::testing::internal::CaptureStdout();
  Settings settings;
  // Stays -1 if Load returns normally, so a missing fatal end fails the comparison with 12.
  int index = -1;
  try {
    settings.Load();
  } catch (const FatalExitCalled& fatal) {
    index = fatal.index;
  }
  EXPECT_EQ(::testing::internal::GetCapturedStdout(),
            "\nQOR2.INI File not found..  Using Defaults...\n\nUnable to Write File..  Disk Full?\n");
  EXPECT_EQ(index, 12);
  // What blocked the write is left in place, and no partial settings file appears under the real
  // name.
  EXPECT_TRUE(std::filesystem::is_directory("qor2.ini.tmp"));
  EXPECT_FALSE(std::filesystem::exists("qor2.ini"));
}

// Opens a FIFO for writing after a while and closes it at once, so that a load waiting on the
// FIFO for a writer gets an empty file: a load that would hang fails the test instead.
class LateFifoWriter {
 public:
  explicit LateFifoWriter(std::string path)
      : thread_([this, path = std::move(path)] {
          std::unique_lock<std::mutex> lock(mutex_);
          // The predicate covers an early finish: if finished_ is set before the wait begins, the
          // thread leaves at once and does not open the path.
          if (!done_.wait_for(lock, std::chrono::seconds(2), [this] { return finished_; })) {
            // With O_NONBLOCK, opening a FIFO for writing fails when nobody reads it, so this
            // thread cannot hang in turn. A folder or a loop of links gives an error too, and a
            // plain file is opened and closed unchanged.
            int fd = open(path.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
              close(fd);
            }
          }
        }) {}
  ~LateFifoWriter() {
    {
      // The lock has to be released before the join: the thread must take the mutex again to leave
      // its wait, so joining while holding it would deadlock.
      std::lock_guard<std::mutex> lock(mutex_);
      finished_ = true;
    }
    done_.notify_one();
    thread_.join();
  }

 private:
  std::mutex mutex_;
  std::condition_variable done_;
  bool finished_ = false;
  // Declared last because members are built in this order: the thread starts at once and uses the
  // mutex, the condition and the flag.
  std::thread thread_;
};

TEST_F(SettingsTest, AFileThatIsThereButCannotBeReadIsFatalAndKept) {
  namespace fs = std::filesystem;
  // Captureless lambdas convert to this plain function pointer, so each case carries the code that
  // puts its obstacle in the current folder.
  struct Case {
    const char* what;
    void (*make)();
  };
  const Case cases[] = {
      {"a folder", [] { fs::create_directory("qor2.ini"); }},
      {"a loop of links", [] { fs::create_symlink("qor2.ini", "qor2.ini"); }},
      {"a FIFO", [] { ASSERT_EQ(mkfifo("qor2.ini", 0600), 0); }},
      {"a file without read permission",
       [] {
         WriteFile("qor2.ini", "[OPTIONS]\r\ntimer=60\r\n");
         fs::permissions("qor2.ini", fs::perms::none);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.make();
    // symlink_status looks at the link itself; following the loop of links would give an error and
    // nothing to compare later.
    const fs::file_status before = fs::symlink_status("qor2.ini");
    // The name is compared first so that the other cases skip the open: opening the FIFO for
    // reading here would wait for a writer with none coming.
    if (std::string(c.what) == "a file without read permission" &&
        std::ifstream("qor2.ini").is_open()) {
      fs::remove("qor2.ini");  // this process may read any file: nothing to show
      continue;
    }
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    Settings settings;
    int index = -1;
    {
      // Lives in a scope of its own so that its thread is joined before the captures end and the
      // files are checked. The exception is caught inside that scope, and a quick load ends the
      // two-second wait early.
      LateFifoWriter unblock("qor2.ini");
      try {
        settings.Load();
      } catch (const FatalExitCalled& fatal) {
        index = fatal.index;
      }
    }
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "") << "no defaults were written";
    EXPECT_NE(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(index, 12);
    const fs::file_status after = fs::symlink_status("qor2.ini");
    // Type and permissions together show that the obstacle itself is still there and was not
    // replaced by a new file of defaults.
    EXPECT_EQ(after.type(), before.type());
    EXPECT_EQ(after.permissions(), before.permissions());
    EXPECT_FALSE(fs::exists("qor2.ini.tmp"));
    // Clears the name for the next case, which creates its own qor2.ini.
    fs::remove_all("qor2.ini");
  }
}

TEST_F(SettingsTest, SavingKeepsPermissionsAndLeavesAReadOnlyFileAlone) {
  namespace fs = std::filesystem;
  const std::string original = "[OPTIONS]\r\ntimer=0x20\r\n";
  WriteFile("qor2.ini", original);
  // Group write is the bit that the common umask 022 takes away from a new file, so it shows
  // whether saving carries the old permissions over.
  const fs::perms shared = fs::perms::owner_read | fs::perms::owner_write |
                           fs::perms::group_read | fs::perms::group_write;
  fs::permissions("qor2.ini", shared);
  {
    Settings settings;
    LoadQuietly(settings);
    settings.SetSettingInt(SettingKey::timer, 60);
    EXPECT_TRUE(settings.Save());
  }
  EXPECT_EQ(ReadFile("qor2.ini"), "[OPTIONS]\r\ntimer=0x3c\r\n");
  EXPECT_EQ(fs::status("qor2.ini").permissions(), shared);

  WriteFile("qor2.ini", original);
  // Replacing a file by rename needs write permission on the folder, not on the file, so a
  // read-only mode does not stop that by itself. Save has to answer false and leave the bytes
  // alone.
  const fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  fs::permissions("qor2.ini", readOnly);
  {
    // The object is destroyed before the file is compared, so a write from its destructor would be
    // noticed as well.
    Settings settings;
    LoadQuietly(settings);
    EXPECT_EQ(settings.GetSettingInt(SettingKey::timer), 32);
    settings.SetSettingInt(SettingKey::timer, 60);
    EXPECT_FALSE(settings.Save());
  }  // nor at the end
  EXPECT_EQ(ReadFile("qor2.ini"), original);
  EXPECT_EQ(fs::status("qor2.ini").permissions(), readOnly);
  EXPECT_FALSE(fs::exists("qor2.ini.tmp"));
}

TEST_F(SettingsTest, SavedSectionsHoldTheRunningGamesVictoryType) {
  Settings settings;
  LoadQuietly(settings);
  // Differs from the stored victory_type of 0, so the saved bytes show which of the two was
  // written.
  CurrentVictoryType = 3;
  {
    SmartFileWriter writer;
    ASSERT_TRUE(writer.Open("save.bin"));
    // A section is its values in table order, without a heading or names: 16 numbers for OPTIONS
    // and 9 for PREFERENCES, 100 bytes in all. The seventh number is 3, taken from
    // CurrentVictoryType instead of the setting.
    settings.WriteSettingsSection(writer, SettingKey::OPTIONS);
    settings.WriteSettingsSection(writer, SettingKey::PREFERENCES);
    settings.WriteSettingsSection(writer, SettingKey::timer);  // no section: writes nothing
    ASSERT_TRUE(writer.Close());
  }
  EXPECT_EQ(ReadFile("save.bin"),
            LittleEndian({0, 180, 45, 10000, 150, 1, 3, 0, 0, 0, 0, 1, 1, 1, 0, 1}) +
                LittleEndian({0, 1, 0, 16, 11, 0, 0, 1, 0}));
  // Saving a game changes neither value: the setting stays 0 and the running game keeps 3.
  EXPECT_EQ(settings.GetSettingInt(SettingKey::victory_type), 0);
  EXPECT_EQ(CurrentVictoryType, 3);
  EXPECT_TRUE(settings.Save());
  EXPECT_EQ(ReadFile("qor2.ini"), Crlf(kDefaultFileLines)) << "the player's choice stays";
}

TEST_F(SettingsTest, ReadingASavedSectionAppliesItOnlyWhenAsked) {
  // world, timer, start_gold and victory_type (2, 60, 300 and 4) differ from the defaults, so an
  // applied section can be told from a skipped one.
  const std::string options = LittleEndian({2, 60, 45, 10000, 300, 2, 4, 0, 0, 0, 0, 1, 1, 1, 0, 1});
  for (bool apply : {false, true}) {
    SCOPED_TRACE(apply ? "apply" : "skip");
    // The first round leaves a settings file behind; removing it lets the second start from the
    // defaults too.
    std::filesystem::remove("qor2.ini");
    CurrentVictoryType = 1;
    Settings settings;
    LoadQuietly(settings);
    SmartFileReader reader;
    reader.OpenMemory(options.data(), options.size());
    // Succeeds in both rounds. A skipped section must still consume its 64 bytes, or whatever
    // reads next from the same saved game would start in the wrong place.
    ASSERT_TRUE(settings.ReadSettingsSection(reader, SettingKey::OPTIONS, apply));
    uint8_t more;
    EXPECT_EQ(reader.ReadByte(&more), 0) << "the whole section and no more was read";

    EXPECT_EQ(settings.GetSettingInt(SettingKey::world), apply ? 2 : 0);
    EXPECT_EQ(settings.GetSettingInt(SettingKey::timer), apply ? 60 : 180);
    EXPECT_EQ(settings.GetSettingInt(SettingKey::start_gold), apply ? 300 : 150);
    // The saved victory type goes to CurrentVictoryType when applied, 4 in place of 1, and the
    // player's own setting stays 0 in both rounds.
    EXPECT_EQ(settings.GetSettingInt(SettingKey::victory_type), 0);
    EXPECT_EQ(CurrentVictoryType, apply ? 4 : 1);
    ASSERT_TRUE(settings.Save());
    std::string text = ReadFile("qor2.ini");
    // Compares the search result with apply, so the line must be present after an applied section
    // and absent after a skipped one.
    EXPECT_EQ(text.find("\r\ntimer=60\r\n") != std::string::npos, apply);
    EXPECT_NE(text.find("\r\nvictory_type=0\r\n"), std::string::npos);
  }
}

TEST_F(SettingsTest, SavedStringFieldsAreZeroFilledAndCut) {
  // Longer than a saved field can hold: 29 characters and the NUL are written, while the settings
  // keep all 40.
  const std::string longInit(40, 'I');
  WriteFile("qor2.ini", "[MODEM]\r\nmodem_port=COM1\r\nmodem_baud=19200\r\nmodem_init=" + longInit +
                            "\r\nmodem_phone=\r\nmodem_phone_name1=Home\r\n");
  Settings settings;
  LoadQuietly(settings);
  {
    SmartFileWriter writer;
    ASSERT_TRUE(writer.Open("save.bin"));
    settings.WriteSettingsSection(writer, SettingKey::MODEM);
    ASSERT_TRUE(writer.Close());
  }
  std::string expected = Field("COM1") + LittleEndian({19200}) + Field(longInit.substr(0, 29)) +
                         Field("") + Field("Home");
  // Indices 102 to 120 are the MODEM keys after modem_phone_name1. The file lacks them, yet each
  // takes 30 zero bytes, which keeps later fields at fixed places: 23 strings and one number make
  // 694 bytes.
  for (int missing = 102; missing <= 120; ++missing) {
    expected += Field("");
  }
  EXPECT_EQ(ReadFile("save.bin"), expected);

  // A field without its NUL gives 29 characters; a text with a line end is not written.
  std::string section = std::string(30, 'A') + LittleEndian({2400}) + Field("ATZ\r\ndebug=1") +
                        Field("555") + Field("Work");
  for (int missing = 102; missing <= 120; ++missing) {
    section += Field("");
  }
  SmartFileReader reader;
  reader.OpenMemory(section.data(), section.size());
  // Reads into the same object, so a field that is turned down leaves the earlier text visible
  // below.
  ASSERT_TRUE(settings.ReadSettingsSection(reader, SettingKey::MODEM, true));
  char buffer[40];
  ASSERT_TRUE(settings.GetSettingString(SettingKey::modem_port, buffer, sizeof buffer));
  EXPECT_EQ(std::string(buffer), std::string(29, 'A'));
  EXPECT_EQ(settings.GetSettingInt(SettingKey::modem_baud), 2400);
  ASSERT_TRUE(settings.GetSettingString(SettingKey::modem_init, buffer, sizeof buffer));
  // The field with the line end is dropped whole, not cut to "ATZ", since it would add a line to
  // the file. The old text of 40 letters remains, and this 40-byte buffer takes 39 of them and the
  // NUL.
  EXPECT_EQ(std::string(buffer), longInit.substr(0, 39));
  ASSERT_TRUE(settings.GetSettingString(SettingKey::modem_phone, buffer, sizeof buffer));
  EXPECT_STREQ(buffer, "555");
  ASSERT_TRUE(settings.GetSettingString(SettingKey::modem_phone_name1, buffer, sizeof buffer));
  EXPECT_STREQ(buffer, "Work");
}

TEST_F(SettingsTest, AShortOrMisplacedSectionChangesNothing) {
  const std::string full = LittleEndian({2, 60, 45, 10000, 300, 2, 4, 0, 0, 0, 0, 1, 1, 1, 0, 1});
  // Sixty-three bytes is one short of the 16 numbers of OPTIONS, and PREFERENCES gets none. The
  // other keys have enough data but name no section: timer is an ordinary key, and 142 and -1 lie
  // outside the table.
  const std::pair<SettingKey, size_t> cases[] = {
      {SettingKey::OPTIONS, 63},
      {SettingKey::PREFERENCES, 0},
      {SettingKey::timer, 64},
      {static_cast<SettingKey>(142), 64},
      {static_cast<SettingKey>(-1), 64},
  };
  Settings settings;
  LoadQuietly(settings);
  for (const auto& [section, size] : cases) {
    SCOPED_TRACE(static_cast<int>(section));
    // Neither the 4 in the data nor the default 0, so a change from either source would show.
    CurrentVictoryType = 1;
    SmartFileReader reader;
    reader.OpenMemory(full.data(), size);
    EXPECT_FALSE(settings.ReadSettingsSection(reader, section, true));
    // world is the first number of the section and complete even in the short one. It must still
    // be 0, so nothing may be applied until the whole section has been read.
    EXPECT_EQ(settings.GetSettingInt(SettingKey::world), 0);
    EXPECT_EQ(settings.GetSettingInt(SettingKey::victory_type), 0);
    EXPECT_EQ(CurrentVictoryType, 1);
  }
  ASSERT_TRUE(settings.Save());
  // The comparison of the whole file also covers the keys that the loop does not look at.
  EXPECT_EQ(ReadFile("qor2.ini"), Crlf(kDefaultFileLines));
}

}  // namespace
}  // namespace core
